#pragma once
// Owns one reference to a COM object and releases it when the owner lets the object go or ends. An
// object made with one reference, for its maker, is adopted as it is.
namespace WTL {

template <class T>
class ComRef {
public:
    ComRef() = default;
    explicit ComRef(T* adopted) : m_object(adopted) {}
    ~ComRef() { reset(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Takes `adopted`'s reference and releases the one held before, once the new one is in place: a
    // release that calls back finds the owner as it now is.
    void reset(T* adopted = nullptr)
    {
        T* old = m_object;
        m_object = adopted;
        if (old)
            old->Release();
    }

private:
    T* m_object = nullptr;
};

} // namespace WTL
