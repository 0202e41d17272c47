/*
 * Keeps a fixed eight-slot stack by shifting the whole array. Push moves each slot down one, Pop
 * moves each up one and returns the old top, and the arithmetic steps combine slot 0 into a
 * bounds-checked slot i, most of them then popping.
 */
#include "xml2rtf/base/value_stack.h"

#include "xml2rtf/base/check.h"

#include <cmath>

void CRtfValueStack::Reset()
{
    for (double& slot : m_slot)
        slot = 0.0;
}

double& CRtfValueStack::At(int i)
{
    RTF_CHECK(i >= 0 && i < kSlots);
    return m_slot[i];
}

void CRtfValueStack::Push(double x)
{
    // Copying from the bottom up moves each value before the slot above overwrites it.
    for (int i = kSlots - 1; i > 0; --i)
        m_slot[i] = m_slot[i - 1];
    m_slot[0] = x;
}

double CRtfValueStack::Pop()
{
    double top = m_slot[0];
    for (int i = 0; i < kSlots - 1; ++i)
        m_slot[i] = m_slot[i + 1];
    return top;
}

void CRtfValueStack::Add(int i)
{
    At(i) += m_slot[0];
}

void CRtfValueStack::AddPop(int i)
{
    // With slots [2, 5, …] and i = 1, slot 1 becomes 7, and the pop then makes 7 the top.
    At(i) += m_slot[0];
    Pop();
}

void CRtfValueStack::SubPop(int i)
{
    At(i) -= m_slot[0];
    Pop();
}

void CRtfValueStack::MulPop(int i)
{
    At(i) *= m_slot[0];
    Pop();
}

void CRtfValueStack::DivPop(int i)
{
    At(i) /= m_slot[0];
    Pop();
}

void CRtfValueStack::Exchange(int i)
{
    double top = m_slot[0];
    m_slot[0] = At(i);
    m_slot[i] = top;
}

void CRtfValueStack::Abs()
{
    m_slot[0] = std::fabs(m_slot[0]);
}

void CRtfValueStack::Cos()
{
    m_slot[0] = std::cos(m_slot[0]);
}

void CRtfValueStack::Sin()
{
    m_slot[0] = std::sin(m_slot[0]);
}

void CRtfValueStack::ArcTanPop()
{
    m_slot[1] = std::atan(m_slot[1] / m_slot[0]);
    Pop();
}
