/*
 * Turns counts and levels read from GlobalData into active scene objects, so that agents only meet
 * points the player has paid for. Each component collects its points or groups in Awake, registers
 * for its messages the first time it is enabled, and refreshes from the saved numbers when a
 * message arrives; message text at most says which station is meant. Point lists go through
 * ShowFirst, which treats list order as unlock order. Station messages are queued and handled 0.1
 * seconds later, while LvUpTargetsLevel switches no points itself but calls Show and Hide on
 * LvUpTargets components.
 */
#include "src/agents/reveal/LvUpTargets.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "src/agents/Children.h"
#include "src/agents/routes/TargetArea.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"

// The pointer parameter is never read; its type alone picks the overload for the enum.
std::span<const gh::EnumEntry<LvUpTargetEnum>> DescribeEnum(LvUpTargetEnum*) {
    // Static storage is needed here, because the returned span points into this array after the
    // function has ended.
    static constexpr gh::EnumEntry<LvUpTargetEnum> entries[] = {
        GH_ENUM_ENTRY(LvUpTargetEnum, None), GH_ENUM_ENTRY(LvUpTargetEnum, Entrance),
        GH_ENUM_ENTRY(LvUpTargetEnum, GymRoom), GH_ENUM_ENTRY(LvUpTargetEnum, RestRoom)};
    return entries;
}

std::span<const gh::EnumEntry<LvUpTargetGroupEnum>> DescribeEnum(LvUpTargetGroupEnum*) {
    static constexpr gh::EnumEntry<LvUpTargetGroupEnum> entries[] = {GH_ENUM_ENTRY(LvUpTargetGroupEnum, None),
                                                                       GH_ENUM_ENTRY(LvUpTargetGroupEnum, Wardrobe),
                                                                       GH_ENUM_ENTRY(LvUpTargetGroupEnum, CarPark)};
    return entries;
}

int TrailingNumber(const std::string& text) {
    std::size_t start = text.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    // Ten or more digits are refused before std::stoi, since nine digits at most (999999999) fit a
    // 32-bit int and cannot make it throw. For "Machine12" start stops at 7 and the substring "12"
    // gives 12.
    if (start == text.size() || text.size() - start > 9) return -1;
    return std::stoi(text.substr(start));
}

namespace {

// The group a point belongs to: its own, or the parent's for a point never switched on yet.
TargetGroupBase* GroupOf(TargetBase& point) {
    // The stored group wins; the lookup through the parent object is only the fallback.
    if (TargetGroupBase* g = point.Group.Get()) return g;
    gh::Transform* parent = point.transform()->parent();
    return parent ? parent->gameObject()->GetComponent<TargetGroupBase>() : nullptr;
}

// Switches point i on exactly when i < count, then has every group touched read its points again.
void ShowFirst(const std::vector<gh::Ref<TargetBase>>& points, int count) {
    std::vector<TargetGroupBase*> groups;
    // An empty reference is skipped but keeps its index: with points A, empty, C and a count of 2,
    // A goes on and C, at index 2, goes off. A count of 0 or -1 switches every point off.
    for (std::size_t i = 0; i < points.size(); ++i) {
        TargetBase* p = points[i].Get();
        if (!p) continue;
        p->gameObject()->SetActive(static_cast<int>(i) < count);
        if (TargetGroupBase* g = GroupOf(*p); g && std::find(groups.begin(), groups.end(), g) == groups.end())
            groups.push_back(g);
    }
    // This runs after the loop so that a group reads the final state of all its points, and once
    // per group however many of its points were in the list.
    for (TargetGroupBase* g : groups) g->AwakeManual();
}

// The event key is the enumerator's name as text, so a sender has to use the same TypeOfMessage
// name.
void Register(gh::Component* owner, TypeOfMessage key, Oxbow::OxMessageT::MessageDelegate handler) {
    (void)owner;
    Oxbow::OxMessageT::Instance().RegisterEvent_M(gh::EnumInfo<TypeOfMessage>::Name(key), handler,
                                                  Oxbow::DelegeteType::SINGULAR);
}

}  // namespace

// ---------------------------------------------------------------- station work points

void LvUpMachineTargets::Awake() {
    // A list already filled is kept as it is; the children are searched only when it is empty.
    // Their order then decides which point belongs to which built line.
    if (LvUpShowTargets.empty())
        for (gh::Transform* child : ChildrenOf(*gameObject()))
            if (TargetBase* t = child->gameObject()->GetComponent<TargetBase>()) LvUpShowTargets.emplace_back(t);
    allMachineCount = static_cast<std::int32_t>(LvUpShowTargets.size());
}

void LvUpMachineTargets::OnEnable() {
    if (registered_) return;  // once per component, however often it is enabled
    registered_ = true;
    // One handler serves both messages, because the number at the end of the text is all it needs.
    const auto h = Oxbow::OxMessageT::MessageDelegate(this, &LvUpMachineTargets::UpdateTargets);
    Register(this, TypeOfMessage::CreateNew, h);
    Register(this, TypeOfMessage::switchLevel, h);
}

// Sends the component's own id through the message path, so the first refresh has the same delay
// and the same id check as later ones. MachineID 3 becomes "3", is parsed back to 3 and passes the
// check in Refresh.
void LvUpMachineTargets::Start() { UpdateTargets(std::to_string(MachineID)); }

void LvUpMachineTargets::UpdateTargets(const std::string& text) {
    curLevelIndex = TrailingNumber(text);
    // Queued rather than just kept in curLevelIndex, which a second message within the delay would
    // overwrite. If texts ending in 3 and 4 arrive together, station 3 still finds its 3 in the
    // queue.
    pending_.push_back(curLevelIndex);
    // The method is called by name, so this string has to stay equal to the one given in Describe.
    Invoke("UpdateTargetsDelay", 0.1f);
}

void LvUpMachineTargets::UpdateTargetsDelay() {
    // Every number of a burst is applied in order (a rebuild announces each built station).
    std::vector<int> numbers;
    // Swapping empties the queue before any work is done: a number that arrives during the loop
    // waits for the next delayed call, and a call that finds the queue empty does nothing.
    numbers.swap(pending_);
    for (int n : numbers) {
        curLevelIndex = n;
        Refresh();
    }
}

void LvUpMachineTargets::Refresh() {
    // Each station hears the messages of all stations and drops numbers that are not its own. A
    // station without points stops here too.
    if (curLevelIndex != MachineID || allMachineCount <= 0) return;
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return;
    // A station that is not built counts as 0 lines, which switches all its points off.
    buildMachineCount = hub->IsLevelBuild(MachineID) ? hub->GetBuildMachine(MachineID) : 0;
    ShowFirst(LvUpShowTargets, buildMachineCount);
}

void LvUpMachineTargets::Describe(gh::TypeBuilder<LvUpMachineTargets>& t) {
    t.Base<gh::Component>()
        .Field("MachineID", &LvUpMachineTargets::MachineID)
        .Field("LvUpShowTargets", &LvUpMachineTargets::LvUpShowTargets)
        .Method("UpdateTargetsDelay", &LvUpMachineTargets::UpdateTargetsDelay);
}

// ---------------------------------------------------------------- car-park and wardrobe groups

void LvUpTargetGroups::Awake() {
    if (TargetGroupList.empty())
        for (gh::Transform* child : ChildrenOf(*gameObject()))
            if (TargetGroupBase* g = child->gameObject()->GetComponent<TargetGroupBase>()) TargetGroupList.emplace_back(g);
    targetGroupCount = static_cast<std::int32_t>(TargetGroupList.size());
}

void LvUpTargetGroups::OnEnable() {
    if (registered_) return;
    const auto h = Oxbow::OxMessageT::MessageDelegate(this, &LvUpTargetGroups::UpdateTargets);
    // The type has to be set before the component is first enabled, since registered_ is set even
    // when neither line matches.
    if (TargetGroupType == LvUpTargetGroupEnum::Wardrobe) Register(this, TypeOfMessage::CreateNewWardrobe, h);
    if (TargetGroupType == LvUpTargetGroupEnum::CarPark) Register(this, TypeOfMessage::UpdateCarParkTargets, h);
    registered_ = true;
}

int LvUpTargetGroups::Level() const {
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return -1;
    switch (TargetGroupType) {
        case LvUpTargetGroupEnum::CarPark: return hub->GetParklotLV();
        case LvUpTargetGroupEnum::Wardrobe: return hub->GetGYSLV();
        default: return -1;
    }
}

// Switches on the groups whose index is below level, so level 2 of four groups leaves the first
// two on. A level of 0 or -1 switches all of them off.
void LvUpTargetGroups::Apply(int level) {
    curLevelIndex = level;
    std::vector<TargetAreaBase*> areas;
    for (std::size_t i = 0; i < TargetGroupList.size(); ++i) {
        TargetGroupBase* g = TargetGroupList[i].Get();
        if (!g) continue;
        g->gameObject()->SetActive(static_cast<int>(i) < level);
        // The parent area keeps a list of its active child groups, so it has to rebuild that list
        // once the groups have changed. A group whose parent is no area is only switched.
        gh::Transform* parent = g->transform()->parent();
        TargetAreaBase* area = parent ? parent->gameObject()->GetComponent<TargetAreaBase>() : nullptr;
        if (area && std::find(areas.begin(), areas.end(), area) == areas.end()) areas.push_back(area);
    }
    for (TargetAreaBase* a : areas) a->AwakeManual();
}

void LvUpTargetGroups::Start() {
    const int level = Level();
    // At scene start a level of 0, or -1 for a missing GlobalData or an unhandled type, leaves the
    // groups as the scene has them. UpdateTargets has no such check and applies whatever Level
    // returns.
    if (level > 0) Apply(level);
}

void LvUpTargetGroups::UpdateTargets(const std::string& /*text*/) { Apply(Level()); }

void LvUpTargetGroups::Describe(gh::TypeBuilder<LvUpTargetGroups>& t) {
    t.Base<gh::Component>()
        .Field("TargetGroupType", &LvUpTargetGroups::TargetGroupType)
        .Field("TargetGroupList", &LvUpTargetGroups::TargetGroupList);
}

// ---------------------------------------------------------------- entrance, gym and lounge points

void LvUpTargets::Awake() {
    for (gh::Transform* child : ChildrenOf(*gameObject()))
        if (TargetBase* t = child->gameObject()->GetComponent<TargetBase>()) TargetList.emplace_back(t);
    targetCount = static_cast<std::int32_t>(TargetList.size());
}

void LvUpTargets::OnEnable() {
    if (registered_) return;
    registered_ = true;
    using M = Oxbow::OxMessageT::MessageDelegate;
    // Index selects the room, and with it the one message this component listens to; an Index
    // outside the listed ones registers nothing.
    switch (TargetType) {
        case LvUpTargetEnum::Entrance:
            Register(this, TypeOfMessage::CreateNewEntrance, M(this, &LvUpTargets::UpdateTargets));
            break;
        case LvUpTargetEnum::GymRoom:
            if (Index == 1) Register(this, TypeOfMessage::CreateNewFFApparatus, M(this, &LvUpTargets::UpdateTargets_Gym1));
            if (Index == 2) Register(this, TypeOfMessage::CreateNewSFApparatus, M(this, &LvUpTargets::UpdateTargets_Gym2));
            break;
        case LvUpTargetEnum::RestRoom:
            if (Index == 1) Register(this, TypeOfMessage::CreateNewLoungeFirst, M(this, &LvUpTargets::UpdateTargets_Rest1));
            if (Index == 2) Register(this, TypeOfMessage::CreateNewLoungeSecond, M(this, &LvUpTargets::UpdateTargets_Rest2));
            if (Index == 3) Register(this, TypeOfMessage::CreateNewLoungeThird, M(this, &LvUpTargets::UpdateTargets_Rest3));
            if (Index == 4) Register(this, TypeOfMessage::CreateNewLoungeFourth, M(this, &LvUpTargets::UpdateTargets_Rest4));
            break;
        default: break;
    }
}

// Brings the points in line with the save rather than switching all of them on. The entrance does
// so after a wait, gym and lounge rooms at once, and an Index without a room changes nothing.
void LvUpTargets::Show() {
    switch (TargetType) {
        case LvUpTargetEnum::Entrance: StartRoutine(EntranceRefresh()); break;
        case LvUpTargetEnum::GymRoom:
            if (Index == 1 || Index == 2) RefreshRoom(Index);
            break;
        case LvUpTargetEnum::RestRoom:
            if (Index >= 1 && Index <= 4) RefreshRoom(Index);
            break;
        default: break;
    }
}

void LvUpTargets::RefreshRoom(int room) {
    GlobalData* hub = GlobalData::Instance;
    // Stays -1 when there is no GlobalData, and Refresh then switches every point off.
    int count = -1;
    if (hub && TargetType == LvUpTargetEnum::GymRoom) count = hub->GetGymShjNum(room);
    if (hub && TargetType == LvUpTargetEnum::RestRoom) count = hub->GetRestShjNum(room);
    Refresh(count);
}

void LvUpTargets::Refresh(int count) {
    curLevelIndex = count;
    ShowFirst(TargetList, count);
}

// No index is below 0, so every point goes off, and their groups are still told to read their
// points again. curLevelIndex keeps the last count shown.
void LvUpTargets::Hide() { ShowFirst(TargetList, 0); }

void LvUpTargets::UpdateTargets(const std::string& /*text*/) { StartRoutine(EntranceRefresh()); }

gh::Routine LvUpTargets::EntranceRefresh() {
    co_await gh::Wait::Seconds(_waitForSeconds);
    // The number is read after the wait, not passed in, so a change made during the wait is
    // included.
    GlobalData* hub = GlobalData::Instance;
    Refresh(hub ? hub->GetRuKouNum() : -1);
}

void LvUpTargets::Describe(gh::TypeBuilder<LvUpTargets>& t) {
    t.Base<gh::Component>()
        .Field("TargetType", &LvUpTargets::TargetType)
        .Field("Index", &LvUpTargets::Index)
        .Field("TargetList", &LvUpTargets::TargetList);
}

// ---------------------------------------------------------------- per-station lists

void LvUpShowTarget::Describe(gh::TypeBuilder<LvUpShowTarget>& t) {
    t.Field("Level", &LvUpShowTarget::Level)
        .Field("ShowTargets", &LvUpShowTarget::ShowTargets)
        .Field("HideTargets", &LvUpShowTarget::HideTargets);
}

void LvUpTargetsLevel::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Register(this, TypeOfMessage::switchLevel, Oxbow::OxMessageT::MessageDelegate(this, &LvUpTargetsLevel::UpdateTargets));
}

// Uses the same queue and delay as the stations, but without an id filter: each number is looked
// up in the list of entries.
void LvUpTargetsLevel::UpdateTargets(const std::string& text) {
    curLevelIndex = TrailingNumber(text);
    pending_.push_back(curLevelIndex);
    Invoke("UpdateTargetsDelay", 0.1f);
}

void LvUpTargetsLevel::UpdateTargetsDelay() {
    std::vector<int> numbers;
    numbers.swap(pending_);
    for (int n : numbers) {
        curLevelIndex = n;
        // All entries with this Level are applied, in list order; a number without an entry
        // changes nothing.
        for (const LvUpShowTarget& entry : LvUpTargetsManager) {
            if (entry.Level != n) continue;
            for (const auto& r : entry.ShowTargets)
                if (LvUpTargets* t = r.Get()) t->Show();
            // Hiding comes after showing, so a gym or lounge component named in both lists of an
            // entry ends up off.
            for (const auto& r : entry.HideTargets)
                if (LvUpTargets* t = r.Get()) t->Hide();
        }
    }
}

void LvUpTargetsLevel::Describe(gh::TypeBuilder<LvUpTargetsLevel>& t) {
    t.Base<gh::Component>()
        .Field("LvUpTargetsManager", &LvUpTargetsLevel::LvUpTargetsManager)
        .Method("UpdateTargetsDelay", &LvUpTargetsLevel::UpdateTargetsDelay);
}

void LvUpPath::Describe(gh::TypeBuilder<LvUpPath>& t) {
    t.Base<gh::Component>().Field("targets", &LvUpPath::targets).Field("groups", &LvUpPath::groups);
}
