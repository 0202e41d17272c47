#pragma once
#include "xml2rtf/base/check.h"

#include <atomic>
#include <type_traits>
#include <typeinfo>

// Process-wide class identity of T, recorded by T's constructor where T's handles are verified.
// Every construction records the same value, so the slot never changes once set.
template <class T>
class TClassIdentity {
public:
    static void Record() { s_recorded.store(&typeid(T), std::memory_order_relaxed); }
    static const std::type_info* Recorded() { return s_recorded.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<const std::type_info*> s_recorded{nullptr};
};

// A single pointer that owns nothing. Get() is the plain access, for null tests, copies and
// comparisons; -> and * verify that the object is exactly of the class the handle names, once
// any object of that class has been constructed.
template <class T>
class TSafeHandle {
public:
    TSafeHandle() = default;
    TSafeHandle(T* pointer) : m_pointer(pointer) {}

    TSafeHandle& Set(T* pointer)
    {
        m_pointer = pointer;
        return *this;
    }
    T* Get() const { return m_pointer; }
    T* GetVerified() const
    {
        RTF_CHECK(m_pointer != nullptr);
        if constexpr (std::is_polymorphic_v<T>) {
            const std::type_info* recorded = TClassIdentity<T>::Recorded();
            RTF_CHECK(recorded == nullptr || typeid(*m_pointer) == *recorded);
        }
        return m_pointer;
    }
    T* operator->() const { return GetVerified(); }
    T& operator*() const { return *GetVerified(); }

    explicit operator bool() const { return m_pointer != nullptr; }
    friend bool operator==(const TSafeHandle&, const TSafeHandle&) = default;

private:
    T* m_pointer = nullptr;
};
