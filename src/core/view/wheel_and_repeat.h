// Mouse-wheel arithmetic and the arrow-key repeat of the view: pure counting,
// the GUI supplies the events and the timer.
#pragma once

namespace tirn::view {

// Rows for a wheel delta (120 per notch): |delta| × 3 ÷ 120, plus one below 3.
int wheelRows(int delta);

// Sums small (touchpad) deltas until they are worth a row, then reports signed
// rows: positive rolls back (the wheel turned away from the user).
class WheelAccumulator {
public:
    int add(int delta);
    void reset() { sum_ = 0; }

private:
    int sum_ = 0;
};

// Rows one step of a roll command moves while its key repeats. A plain roll
// (RollUp, RollDown) moves one row until the key has repeated 3 times and then
// rolls as fast as a fast roll (SRollUp, SRollDown): two rows a step, four once
// `accell` is on and the repeats pass `accRpt`.
enum class RollSpeed { Plain, Fast };
int rollStepRows(RollSpeed speed, int repeatCount, bool accell, int accRpt);

// The view's own arrow-key repeat: the first repeat after `first` ms, then every
// `interval` ms while the key is held; system auto-repeat events are ignored.
class KeyRepeat {
public:
    KeyRepeat(int firstDelayMs, int intervalMs) : first_(firstDelayMs), interval_(intervalMs) {}
    // A key went down: returns the delay before the first repeat, or 0 when this
    // key already repeats (an auto-repeat event to ignore).
    int press(int key);
    // The timer fired: counts one repeat (up to 100) and returns the next interval.
    int tick();
    // The key went up; true when it was the repeating one.
    bool release(int key);
    bool active() const { return key_ != 0; }
    int key() const { return key_; }
    int count() const { return count_; }

private:
    int first_, interval_;
    int key_ = 0;
    int count_ = 0;
};

}  // namespace tirn::view
