#pragma once
// BtnPopup: a home-screen offer button (diamonds by helicopter, the VIP visitor's coins, the
// office's coins). A tap moves the live camera to the offer's place in the factory and asks the
// server for the offer's value at the same time; the offer opens once both have ended (the
// server's answer, its failure or time-out), so it never shows a value before the first answer.
// Taps while either is pending do nothing.
//
// The offers' scene points are the objects "HelipPos", "tuHaoPos" and "officePos". The reward
// request and the offer screen's InitInfo are reached through the hooks below until the
// services and the offer screen provide them; without a request hook the value reads as a
// failure (-1) at once.

#include <functional>
#include <string>

#include "engine/core/Vec.h"
#include "engine/sched/Routine.h"
#include "src/state/CanvasTypeK.h"
#include "src/ui/buttons/BtnSound.h"

class BtnPopup : public BtnSound {
public:
    // Seconds after which an unanswered value request counts as failed.
    static constexpr float kRequestTimeout = 30.0f;
    // Seconds after which a camera jump that never reported its end counts as ended.
    static constexpr float kJumpTimeout = 5.0f;

    // Asks the server for the value of reward key `key` at advertisement place `loc`; `done`
    // gets the value, or -1 on any failure.
    using RewardRequest = std::function<void(int loc, int key, std::function<void(double)> done)>;
    static inline RewardRequest requestReward;
    // The offer screen's InitInfo, while that screen exists.
    static inline std::function<void(const std::string&)> offerInitInfo;

    PopupEnum popupKey = PopupEnum::ad1;

    void ClickK() override;
    void Btn_CoinIcon_Click();
    // Opens the offer (after the camera's jump and the value request).
    void NornalClick();
    void CallByServerForAD1(double value);
    void CallByServerForAD2(double value);
    void CallByServerForAD3(double value);

    // A jump or a value request is under way.
    bool pending() const { return jumping_ || asking_; }

    static void Describe(gh::TypeBuilder<BtnPopup>& t);

private:
    void JumpEnded();
    void Answer(std::uint64_t request, double value);
    void OpenWhenDone();
    gh::Routine TimeOut(std::uint64_t request);
    gh::Routine JumpTimeOut(std::uint64_t request);

    bool jumping_ = false;
    bool asking_ = false;
    std::uint64_t request_ = 0;
};
