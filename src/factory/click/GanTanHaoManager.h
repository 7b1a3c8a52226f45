#pragma once
// The exclamation badge on the home screen's build button: shown while the current map's coins
// cover the price of the next station still to be built; hidden for good once every station is
// built. It listens to the purse's currency changes from its first frame.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "src/state/CallbackList.h"

class GanTanHaoManager : public gh::Component {
public:
    bool isOver = false;  // every station of the build list is built

    void Start() override;
    void OnDestroy() override;

    void CanShowMe(const std::string& money);
    void CurrencyChangeEventFunc(const std::string& money, const std::string& diamond);

    static void Describe(gh::TypeBuilder<GanTanHaoManager>& t);

private:
    void StopListening();
    CallbackList<const std::string&, const std::string&>::Id listening_ = 0;
    int loggedSlot_ = -1;  // the build slot whose missing row was logged
};
