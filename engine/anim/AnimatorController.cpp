#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace gh {

int AnimatorController::FindState(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

using json = nlohmann::ordered_json;

struct ControllerReader {
    const AnimatorController::ClipResolver& clips;
    std::string error;

    bool Fail(std::string what) {
        if (error.empty()) error = std::move(what);
        return false;
    }

    static bool Text(const json& o, const char* key, std::string& out) {
        if (!o.contains(key) || !o.at(key).is_string()) return false;
        out = o.at(key).get<std::string>();
        return true;
    }

    bool Read(const json& j, AnimatorController& c) {
        if (!j.is_object()) return Fail("a controller must be a JSON object");
        Text(j, "name", c.name);
        if (j.contains("parameters")) {
            if (!j.at("parameters").is_array()) return Fail("\"parameters\" must be a list");
            for (const json& p : j.at("parameters")) {
                AnimatorController::Parameter param;
                std::string type = "bool";
                if (!p.is_object() || !Text(p, "name", param.name) || param.name.empty())
                    return Fail("a parameter needs a \"name\"");
                if (p.contains("type") && !Text(p, "type", type))
                    return Fail("parameter '" + param.name + "': bad type");
                if (type == "trigger")
                    param.type = AnimatorController::ParamType::Trigger;
                else if (type != "bool")
                    return Fail("parameter '" + param.name + "': \"type\" must be bool or trigger");
                if (p.contains("default")) {
                    if (!p.at("default").is_boolean())
                        return Fail("parameter '" + param.name + "': default must be true or false");
                    param.defaultValue = p.at("default").get<bool>();
                }
                if (c.FindParameter(param.name) >= 0)
                    return Fail("parameter '" + param.name + "' is named twice");
                c.parameters.push_back(std::move(param));
            }
        }
        if (!j.contains("states") || !j.at("states").is_array() || j.at("states").empty())
            return Fail("\"states\" must list at least one state");
        for (const json& s : j.at("states")) {
            AnimatorController::State state;
            if (!s.is_object() || !Text(s, "name", state.name) || state.name.empty())
                return Fail("a state needs a \"name\"");
            if (c.FindState(state.name) >= 0) return Fail("state '" + state.name + "' is named twice");
            if (s.contains("speed")) {
                if (!s.at("speed").is_number())
                    return Fail("state '" + state.name + "': \"speed\" must be a number");
                state.speed = s.at("speed").get<float>();
            }
            if (s.contains("clip")) {
                const json& cl = s.at("clip");
                if (cl.is_string()) {
                    std::string path = cl.get<std::string>();
                    state.clip = clips ? clips(path) : nullptr;
                    if (!state.clip) return Fail("state '" + state.name + "': no clip '" + path + "'");
                } else {
                    std::string clipError;
                    state.clip = AnimationClip::FromJson(cl, &clipError, state.name);
                    if (!state.clip) return Fail("state '" + state.name + "': " + clipError);
                }
            }
            c.states.push_back(std::move(state));
        }
        std::string def;
        if (j.contains("defaultState")) {
            if (!Text(j, "defaultState", def) || c.FindState(def) < 0)
                return Fail("\"defaultState\" names no state");
            c.defaultState = c.FindState(def);
        }
        if (j.contains("transitions")) {
            if (!j.at("transitions").is_array()) return Fail("\"transitions\" must be a list");
            int i = 0;
            for (const json& t : j.at("transitions"))
                if (!ReadTransition(t, "transition " + std::to_string(i++), c)) return false;
        }
        std::stable_partition(c.transitions.begin(), c.transitions.end(),
                              [](const AnimatorController::Transition& t) { return t.from < 0; });
        return true;
    }

    bool ReadTransition(const json& t, const std::string& where, AnimatorController& c) {
        AnimatorController::Transition tr;
        std::string from, to;
        if (!t.is_object() || !Text(t, "from", from) || !Text(t, "to", to))
            return Fail(where + ": needs \"from\" and \"to\"");
        tr.from = from == "*" ? -1 : c.FindState(from);
        tr.to = c.FindState(to);
        if ((from != "*" && tr.from < 0) || tr.to < 0)
            return Fail(where + ": names a state that is not there");
        if (t.contains("exitTime")) {
            if (!t.at("exitTime").is_number()) return Fail(where + ": \"exitTime\" must be a number");
            tr.hasExitTime = true;
            tr.exitTime = t.at("exitTime").get<float>();
        }
        if (t.contains("conditions")) {
            if (!t.at("conditions").is_array()) return Fail(where + ": \"conditions\" must be a list");
            for (const json& cond : t.at("conditions")) {
                std::string param;
                if (!cond.is_object() || !Text(cond, "param", param))
                    return Fail(where + ": a condition needs \"param\"");
                int p = c.FindParameter(param);
                if (p < 0) return Fail(where + ": no parameter '" + param + "'");
                AnimatorController::Condition cd;
                cd.param = p;
                if (c.parameters[static_cast<std::size_t>(p)].type == AnimatorController::ParamType::Bool) {
                    if (!cond.contains("is") || !cond.at("is").is_boolean())
                        return Fail(where + ": the bool '" + param + "' needs \"is\": true or false");
                    cd.value = cond.at("is").get<bool>();
                }
                tr.conditions.push_back(cd);
            }
        }
        if (tr.conditions.empty() && !tr.hasExitTime)
            return Fail(where + ": needs a condition or an exit time");
        c.transitions.push_back(std::move(tr));
        return true;
    }
};

std::string LastPart(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const ClipResolver& clips,
                                                                 std::string* error,
                                                                 std::string_view fallbackName) {
    ControllerReader r{clips, {}};
    auto c = std::make_shared<AnimatorController>();
    if (!r.Read(j, *c)) {
        if (error) *error = r.error;
        return nullptr;
    }
    if (c->name.empty()) c->name = LastPart(fallbackName);
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromText(std::string_view text,
                                                                 const ClipResolver& clips,
                                                                 std::string* error,
                                                                 std::string_view fallbackName) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    return FromJson(j, clips, error, fallbackName);
}

std::shared_ptr<Asset> AnimatorController::LoadFile(const std::filesystem::path& file,
                                                    std::string_view resourcePath,
                                                    const ClipResolver& clips) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("AnimatorController: " + file.string() + " cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto c = FromText(text.str(), clips, &error, resourcePath);
    if (!c) {
        Log::Error("AnimatorController: " + file.string() + ": " + error);
        return nullptr;
    }
    c->path = std::string(resourcePath);
    return c;
}

}  // namespace gh
