#include "src/factory/LevelDataManager.h"

void LevelDataManager::DestroyLevelDataMAnager() {
    if (LevelDataManager* live = Existing()) gh::Object::Destroy(live->gameObject());
}
