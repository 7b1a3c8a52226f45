/*
 * Switches the shared localization object to Chinese, copies the text and restores the previous
 * language before returning.
 */
#include "src/ui/ads/ShopTexts.h"

#include "src/data/OxLocalization.h"

std::string ChineseTextOf(LocalEnum key) {
    Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    const LocalTypeEnum shown = texts.type;
    texts.SetLocalType(LocalTypeEnum::CHINESE);
    std::string text = texts.GetRightLanguage(key);
    texts.SetLocalType(shown);
    return text;
}
