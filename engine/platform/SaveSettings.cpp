#include "engine/platform/SaveSettings.h"

#include "engine/platform/ConfigFile.h"
#include "engine/platform/DataDir.h"

namespace gh {

std::string SavePasswordSetting() {
    return ConfigFile::Setting(kSavePasswordVariable, kSavePasswordKey, kDefaultSavePassword);
}

SaveSettings SaveSettings::FromSettings() {
    SaveSettings settings;
    settings.folder = DataDir::Path();
    settings.password = SavePasswordSetting();
    return settings;
}

}  // namespace gh
