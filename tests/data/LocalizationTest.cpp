#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/data/DataTypes.h"
#include "src/data/LocalizationGate.h"
#include "src/data/LocalizeK.h"
#include "src/data/LocalizeK2.h"
#include "src/data/OxLocalization.h"
#include "src/data/OxTable.h"
#include "src/framework/FrameworkTypes.h"
#include "tests/support/EngineFixture.h"

using gh::LogCapture;
using gh::LogLevel;
using gh::SceneObject;
using Oxbow::OxLocalization;

namespace {

const std::string kError(OxLocalization::kErrorText);

std::shared_ptr<LocalizationData> Row(LocalEnum key, std::string chinese, std::string english) {
    auto row = std::make_shared<LocalizationData>();
    row->id = static_cast<std::int32_t>(key);
    row->btnKey = key;
    row->Chinese = std::move(chinese);
    row->EngLish = std::move(english);
    return row;
}

class Localization : public gh::test::EngineFixture {
protected:
    Localization() {
        RegisterFrameworkTypes(registry);
        RegisterDataTypes(registry);
        UseTable(
            {Row(LocalEnum::gymtxtTitle, "健身房", "Gym"), Row(LocalEnum::ParktxtTitle, "停车场", "Car park"),
             Row(LocalEnum::OfflinetxtGet, "领取", ""), Row(LocalEnum::GuidTalkerName, "小助手", "Helper")});
        SetCanLocalizationSource([this] { return canLocalization; });
    }
    ~Localization() override {
        SetCanLocalizationSource(nullptr);
        OxTable::Instance().GameTable = std::make_shared<Table>();
    }

    static void UseTable(std::initializer_list<std::shared_ptr<LocalizationData>> rows) {
        auto table = std::make_shared<Table>();
        for (const auto& r : rows) table->LocalizationData.push_back(r);
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
    }

    // A label object with the component T on it; its first frame has run.
    template <class T>
    std::pair<gh::Text*, T*> Label(const std::string& name, auto setUp) {
        SceneObject* o = SceneObject::Create(name);
        gh::Text* text = o->AddComponent<gh::Text>();
        text->SetText("authored");
        T* c = o->AddComponent<T>();
        setUp(*c);
        Step();
        return {text, c};
    }

    void Reshow(gh::Component& c) {
        c.gameObject()->SetActive(false);
        c.gameObject()->SetActive(true);
    }

    bool canLocalization = true;
    OxLocalization& loc = OxLocalization::Instance();
};

TEST_F(Localization, LooksUpEitherLanguageWithTheErrorTextForMissingRows) {
    struct Case {
        LocalEnum key;
        LocalTypeEnum type;
        std::string expected;
    };
    const Case cases[] = {
        {LocalEnum::gymtxtTitle, LocalTypeEnum::CHINESE, "健身房"},
        {LocalEnum::gymtxtTitle, LocalTypeEnum::ENGLISH, "Gym"},
        {LocalEnum::OfflinetxtGet, LocalTypeEnum::ENGLISH, ""},  // an empty text is still a text
        {LocalEnum::BuildtxtTitle, LocalTypeEnum::CHINESE, kError},
        {LocalEnum::BuildtxtTitle, LocalTypeEnum::ENGLISH, kError},
        // The talker's name has a look-up of its own.
        {LocalEnum::GuidTalkerName, LocalTypeEnum::CHINESE, kError},
        {LocalEnum::GuidTalkerName, LocalTypeEnum::ENGLISH, kError},
    };
    for (const Case& c : cases) {
        loc.SetLocalType(c.type);
        EXPECT_EQ(loc.GetRightLanguage(c.key), c.expected)
            << gh::EnumInfo<LocalEnum>::Name(c.key) << " " << static_cast<int>(c.type);
    }
    loc.SetLocalType(LocalTypeEnum::CHINESE);
    EXPECT_EQ(loc.GetRightGuidTalkerName(), "小助手");
    loc.SetLocalType(LocalTypeEnum::ENGLISH);
    EXPECT_EQ(loc.GetRightGuidTalkerName(), "Helper");
}

TEST_F(Localization, StartsInChineseAndFollowsTheTableOfTheMoment) {
    EXPECT_EQ(loc.gameObject()->name, "(singleton) Oxbow.OxLocalization");
    loc.SetLocalType(LocalTypeEnum::ENGLISH);
    Step();  // the first frame sets the language
    EXPECT_EQ(loc.type, LocalTypeEnum::CHINESE);
    EXPECT_EQ(loc.GetRightLanguage(LocalEnum::gymtxtTitle), "健身房");

    UseTable({Row(LocalEnum::gymtxtTitle, "健身房二", "Gym 2")});  // a map load
    EXPECT_EQ(loc.GetRightLanguage(LocalEnum::gymtxtTitle), "健身房二");
    EXPECT_EQ(loc.GetRightLanguage(LocalEnum::ParktxtTitle), kError);

    LogCapture log;
    EXPECT_EQ(loc.GetRightGuidTalkerName(), kError);
    EXPECT_TRUE(log.Has(LogLevel::Error, "OxLocalization: the tables have no text for GuidTalkerName"));
}

TEST_F(Localization, LocalizeKFillsItsLabelOnStartAndOnEveryShowing) {
    auto [text, label] =
        Label<LocalizeK>("txtAnything", [](LocalizeK& k) { k.localEnum = LocalEnum::ParktxtTitle; });
    EXPECT_EQ(text->text(), "停车场");

    loc.SetLocalType(LocalTypeEnum::ENGLISH);
    EXPECT_EQ(text->text(), "停车场");  // nothing changes while the screen stays open
    Reshow(*label);
    EXPECT_EQ(text->text(), "Car park");

    label->localEnum = LocalEnum::BuildtxtTitle;  // no row
    Reshow(*label);
    EXPECT_EQ(text->text(), kError);
}

TEST_F(Localization, LocalizeKLeavesLabelsAloneOutsideTheGameScene) {
    canLocalization = false;
    auto [text, label] = Label<LocalizeK>("txt", [](LocalizeK& k) { k.localEnum = LocalEnum::ParktxtTitle; });
    EXPECT_EQ(text->text(), "authored");
    canLocalization = true;
    Reshow(*label);  // the label was never taken on start
    EXPECT_EQ(text->text(), "authored");

    SceneObject* bare = SceneObject::Create("NoLabel");
    bare->AddComponent<LocalizeK>()->localEnum = LocalEnum::ParktxtTitle;
    Step();
    bare->SetActive(false);
    bare->SetActive(true);  // an object without a label is skipped
}

TEST_F(Localization, LocalizeK2BuildsItsKeyFromPanelAndObjectName) {
    struct Case {
        LocalizationPanelTypeEnum panel;
        std::string objectName;
        LocalEnum key;
        std::string chinese;
    };
    const Case cases[] = {
        {LocalizationPanelTypeEnum::gym, "txtTitle", LocalEnum::gymtxtTitle, "健身房"},
        {LocalizationPanelTypeEnum::Park, "txtTitle", LocalEnum::ParktxtTitle, "停车场"},
        {LocalizationPanelTypeEnum::Offline, "txtGet", LocalEnum::OfflinetxtGet, "领取"},
    };
    for (const Case& c : cases) {
        auto [text, label] = Label<LocalizeK2>(c.objectName, [&](LocalizeK2& k) { k.panelType = c.panel; });
        EXPECT_EQ(label->localEnum, c.key) << c.objectName;
        EXPECT_EQ(text->text(), c.chinese) << c.objectName;
    }
    EXPECT_EQ(static_cast<int>(LocalEnum::gymtxtTitle), 111);
}

TEST_F(Localization, LocalizeK2RefillsOnShowingAndLogsMissingTexts) {
    auto [text, label] =
        Label<LocalizeK2>("txtTitle", [](LocalizeK2& k) { k.panelType = LocalizationPanelTypeEnum::gym; });
    loc.SetLocalType(LocalTypeEnum::ENGLISH);
    Reshow(*label);
    EXPECT_EQ(text->text(), "Gym");
    UseTable({Row(LocalEnum::gymtxtTitle, "健身房", "Gym room")});
    label->GetWord();
    EXPECT_EQ(text->text(), "Gym room");

    LogCapture log;
    auto [buildText, build] =
        Label<LocalizeK2>("txtTitle", [](LocalizeK2& k) { k.panelType = LocalizationPanelTypeEnum::Build; });
    EXPECT_EQ(build->localEnum, LocalEnum::BuildtxtTitle);  // a key, but no row
    EXPECT_EQ(buildText->text(), kError);
    EXPECT_TRUE(log.Has(LogLevel::Error, "多语言错误----txtTitle"));
}

TEST_F(Localization, LocalizeK2WithAnUnknownKeyNameLeavesItsLabel) {
    LogCapture log;
    auto [text, label] = Label<LocalizeK2>(
        "txtNoSuchLabel", [](LocalizeK2& k) { k.panelType = LocalizationPanelTypeEnum::Park; });
    EXPECT_EQ(text->text(), "authored");
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "LocalizeK2: ParktxtNoSuchLabel is not a text key (object txtNoSuchLabel)"));
    Reshow(*label);
    EXPECT_EQ(text->text(), "authored");

    canLocalization = false;
    auto [offText, off] =
        Label<LocalizeK2>("txtTitle", [](LocalizeK2& k) { k.panelType = LocalizationPanelTypeEnum::gym; });
    Reshow(*off);
    EXPECT_EQ(offText->text(), "authored");
}

}  // namespace
