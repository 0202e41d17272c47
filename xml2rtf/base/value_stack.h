#pragma once
#include <cstdint>

// Eight-slot double-precision value stack in the manner of a processor's register stack.
// Slot 0 is the top. A push drops slot 7; a pop leaves slot 7 as it was. Results pop into slot i-1.
class CRtfValueStack {
public:
    static constexpr int kSlots = 8;

    void Reset();
    double& At(int i);

    void Push(double x);
    void PushInt(int32_t n) { Push(static_cast<double>(n)); }
    void PushOne() { Push(1.0); }
    double Pop();

    void Add(int i);     // slot i += slot 0
    void AddPop(int i);  // slot i += slot 0, pop
    void SubPop(int i);  // slot i -= slot 0, pop
    void MulPop(int i);  // slot i *= slot 0, pop
    void DivPop(int i);  // slot i /= slot 0, pop
    void Exchange(int i);
    void Abs();
    void Cos();
    void Sin();
    // slot 1 = atan(slot 1 / slot 0), pop: the plain arc tangent of the quotient, not atan2.
    void ArcTanPop();

private:
    double m_slot[kSlots] = {};
};
