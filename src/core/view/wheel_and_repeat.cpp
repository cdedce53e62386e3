// Wheel rows and key repeat counting.
#include "core/view/wheel_and_repeat.h"

#include <cstdlib>

namespace tirn::view {

int wheelRows(int delta) {
    int rows = std::abs(delta) * 3 / 120;
    if (rows < 3) rows += 1;
    return rows;
}

int WheelAccumulator::add(int delta) {
    sum_ += delta;
    // A third of a notch is one row's worth.
    if (std::abs(sum_) < 40) return 0;
    const int rows = wheelRows(sum_);
    const int sign = sum_ > 0 ? 1 : -1;
    sum_ = 0;
    return rows * sign;
}

int rollStepRows(RollSpeed speed, int repeatCount, bool accell, int accRpt) {
    // A plain roll starts one row at a time so a single press stays precise.
    if (speed == RollSpeed::Plain && repeatCount < 3) return 1;
    return accell && repeatCount > accRpt ? 4 : 2;
}

int KeyRepeat::press(int key) {
    if (key == key_) return 0;
    key_ = key;
    count_ = 0;
    return first_;
}

int KeyRepeat::tick() {
    if (count_ < 100) ++count_;
    return interval_;
}

bool KeyRepeat::release(int key) {
    if (key != key_) return false;
    key_ = 0;
    count_ = 0;
    return true;
}

}  // namespace tirn::view
