#pragma once
// The beep that tells a new ring is shown: the system's, or a test's that counts.
namespace ui {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class SystemBeeper final : public Beeper {
public:
    void beep() override;
};

} // namespace ui
