#pragma once
// The asset types engine/data loads itself: text and bytes files, and object templates.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace gh {

// A text or binary file (".txt", ".json", ".bytes", ".tsv", ".csv").
class TextAsset final : public Asset {
public:
    std::string data;
    const std::string& text() const { return data; }
    std::string_view bytes() const { return data; }
};

// An object template: a dormant object tree that Instantiate copies.
class TemplateAsset final : public Asset {
public:
    Ref<SceneObject> root;
};

}  // namespace gh
