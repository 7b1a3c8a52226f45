#pragma once
// Wall clock in Unix seconds, injectable: the engine uses SystemClock unless given another;
// tests use FakeClock and move it by hand.

namespace gh {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double UnixSeconds() const = 0;
    // The running engine's clock (the system clock when no engine runs).
    static double Now();
};

class SystemClock final : public Clock {
public:
    double UnixSeconds() const override;
};

class FakeClock final : public Clock {
public:
    explicit FakeClock(double unixSeconds = 1.7e9) : now_(unixSeconds) {}
    double UnixSeconds() const override { return now_; }
    void Set(double unixSeconds) { now_ = unixSeconds; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

}  // namespace gh
