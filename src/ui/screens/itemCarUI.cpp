/*
 * Presents a map as a card and handles buying it or going to it. UpdateUI binds the table row and
 * fills in the texts and the picture; Start then compares the row's id with the map in play and
 * picks one of three states through ShowBuyBtn. Update enables the buy button according to the
 * coins in the shared GlobalData. Buying and going both pass the row to the map selection screen
 * and hide it, and both are ignored while that screen is loading. UpdateUI has to come before
 * Start, because without a row the id counts as 0.
 */
#include "src/ui/screens/itemCarUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/data/OxLocalization.h"
#include "src/framework/OxNumber.h"
#include "src/framework/OxResource.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/screens/Canvas_ChangeSceneUI.h"

// The number parser throws on bad text, which is turned into an empty result here. Update asks for
// the price again and again, so the flag limits the error to one log line per card.
std::optional<gh::BigInt> itemCarUI::Price() {
    if (!dataC) return std::nullopt;
    try {
        return Oxbow::OxNumber::DeserializeNumber(dataC->BuyCost);
    } catch (const std::exception&) {
        if (!priceLogged_)
            gh::Log::Error("itemCarUI: map " + std::to_string(dataC->ID) + " has no price ('" + dataC->BuyCost +
                           "'); it cannot be bought");
        priceLogged_ = true;
        return std::nullopt;
    }
}

void itemCarUI::UpdateUI(std::shared_ptr<SceneData> row) {
    dataC = std::move(row);
    if (!dataC) return;
    Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    if (gh::Text* t = txtTitle.Get()) t->SetText(texts.GetRightLanguage(dataC->sceneName));
    if (gh::Text* t = txtDes.Get()) t->SetText(texts.GetRightLanguage(dataC->des));
    // Map 3 has no price shown: its text is left alone, and Start hides its controls.
    if (dataC->ID != 3)
        if (gh::Text* t = txtBuyCost.Get()) {
            std::optional<gh::BigInt> price = Price();
            t->SetText(price ? Oxbow::OxNumber::serializeNumber(*price) : "-");
        }
    // The picture number is appended to the folder: a carpic of 4 gives a path ending in "/4".
    const std::string picture = std::string(kPictureFolder) + std::to_string(dataC->carpic);
    if (std::optional<std::string> sprite = Oxbow::OxResource::Instance().LoadSprite(picture))
        if (gh::Image* image = bgCar.Get()) image->sprite = *sprite;
}

void itemCarUI::Start() {
    GlobalData* hub = GlobalData::Instance;
    // Without a save, map 1 counts as the one in play. With map 2 in play, card 1 offers to go
    // there, card 2 shows the here mark, and a card with a higher id offers to buy unless the hub
    // says it is already bought.
    const std::int32_t current = hub && hub->saveMultiDomain ? hub->saveMultiDomain->sceneNum : 1;
    const std::int32_t id = dataC ? dataC->ID : 0;
    // The tutorial points at the other map's card only.
    const bool keepFinger = (current == 1 && id == 2) || (current == 2 && id == 1);
    if (gh::Transform* finger = transform()->Find("FingerPointObj"); finger && !keepFinger)
        gh::Object::Destroy(finger->gameObject());

    if (gh::Button* b = btnBuy.Get()) b->onClick.AddListener(this, [this] { Btn_Buy_Click(); });
    if (gh::Button* b = btnGoto.Get()) b->onClick.AddListener(this, [this] { Btn_Goto_Click(); });

    // Which map a card is for is its row's id, whatever its place in the list.
    if (id < current)
        ShowBuyBtn(2);
    else if (id == current)
        ShowBuyBtn(3);
    else
        ShowBuyBtn(hub && hub->IsBuyedScene(id) ? 2 : 1);

    // Must follow the state choice above, which would otherwise switch one of these controls on
    // again for map 3.
    if (id == 3) {
        if (gh::Button* b = btnBuy.Get()) b->gameObject()->SetActive(false);
        if (gh::Button* b = btnGoto.Get()) b->gameObject()->SetActive(false);
        if (gh::SceneObject* here = objHere.Get()) here->SetActive(false);
    }
}

// Sets all three controls together, so a valid state shows exactly one of them.
void itemCarUI::ShowBuyBtn(int n) {
    if (n < 1 || n > 3) return;
    if (gh::Button* b = btnBuy.Get()) b->gameObject()->SetActive(n == 1);
    if (gh::Button* b = btnGoto.Get()) b->gameObject()->SetActive(n == 2);
    if (gh::SceneObject* here = objHere.Get()) here->SetActive(n == 3);
}

void itemCarUI::Update() {
    if (!dataC || dataC->ID == 3) return;
    GlobalData* hub = GlobalData::Instance;
    gh::Button* b = btnBuy.Get();
    if (!hub || !b) return;
    std::optional<gh::BigInt> price = Price();
    // A price that could not be read keeps the button disabled; coins equal to the price are
    // enough.
    const bool payable = price && hub->GetMoney() >= *price;
    b->interactable = payable;
    UIManagerK* ui = UIManagerK::Existing();
    if (auto* image = b->gameObject()->GetComponent<gh::Image>(); image && ui) image->color = payable ? ui->red : ui->gray;
}

void itemCarUI::Btn_Buy_Click() {
    Canvas_ChangeSceneUI* screen = Canvas_ChangeSceneUI::Instance;
    GlobalData* hub = GlobalData::Instance;
    // A click during loading must not charge, so this test comes before the payment.
    if (!dataC || !hub || (screen && screen->loading())) return;
    std::optional<gh::BigInt> price = Price();
    // If the price is unreadable or the payment is refused, the card stays in its buy state and no
    // map change begins.
    if (!price || !hub->MinusMoneyK(*price)) return;
    if (gh::Button* b = btnBuy.Get()) b->gameObject()->SetActive(false);
    if (screen) screen->Btn_Buy_Click(*dataC);
    // The map now belongs to the player, so the card changes from buying to going there.
    ShowBuyBtn(2);
    UIManagerK::Instance().Hide(CanvasTypeK::CHANGESCENE, true, 0.4f);
}

// Uses the same screen call as a purchase but takes no money, because this button is shown for
// earlier or already bought maps.
void itemCarUI::Btn_Goto_Click() {
    Canvas_ChangeSceneUI* screen = Canvas_ChangeSceneUI::Instance;
    if (!dataC || (screen && screen->loading())) return;
    if (screen) screen->Btn_Buy_Click(*dataC);
    UIManagerK::Instance().Hide(CanvasTypeK::CHANGESCENE, true, 0.4f);
}

void itemCarUI::Describe(gh::TypeBuilder<itemCarUI>& t) {
    t.Field("btnBuy", &itemCarUI::btnBuy)
        .Field("btnGoto", &itemCarUI::btnGoto)
        .Field("objHere", &itemCarUI::objHere)
        .Field("bgCar", &itemCarUI::bgCar)
        .Field("txtTitle", &itemCarUI::txtTitle)
        .Field("txtDes", &itemCarUI::txtDes)
        .Field("txtBuyCost", &itemCarUI::txtBuyCost)
        .Method("ShowBuyBtn", &itemCarUI::ShowBuyBtn)
        .Method("Btn_Buy_Click", &itemCarUI::Btn_Buy_Click)
        .Method("Btn_Goto_Click", &itemCarUI::Btn_Goto_Click);
}
