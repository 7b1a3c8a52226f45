#pragma once
// A screen that shows a rewarded video implements this; the ad manager calls exactly one of the
// two, from the frame loop, 0.2 seconds after the video has ended.

class IRewardAdCallBack {
public:
    virtual ~IRewardAdCallBack() = default;
    // The player watched the video to the reward.
    virtual void WatchSuccess(int plf) = 0;
    // No reward: closed early, or an error (errorCode 10000).
    virtual void WatchFailed(int opt, int errorCode, int plf) = 0;
};
