#pragma once

// The object assistive technology gets for a window's client area, asked
// through the system as a screen reader asks, and its answers as plain
// values, for the client area itself or for one of its elements by child id.
// A text the object has none of reads "<none>", a failed call "<failed>".

#include <oleacc.h>
#include <string>
#include <windows.h>

namespace wintest {

class AccessibleOf
{
public:
    explicit AccessibleOf(HWND window, long child = CHILDID_SELF)
        : m_child(child)
    {
        if (FAILED(AccessibleObjectFromWindow(window,
                static_cast<DWORD>(OBJID_CLIENT),
                __uuidof(IAccessible),
                reinterpret_cast<void **>(&m_object))))
            m_object = nullptr;
    }
    ~AccessibleOf()
    {
        if (m_object != nullptr)
            m_object->Release();
    }
    AccessibleOf(const AccessibleOf &) = delete;
    AccessibleOf &operator=(const AccessibleOf &) = delete;

    bool found() const { return m_object != nullptr; }

    std::wstring name() const { return text(&IAccessible::get_accName); }
    std::wstring description() const { return text(&IAccessible::get_accDescription); }
    std::wstring defaultAction() const { return text(&IAccessible::get_accDefaultAction); }
    long role() const { return number(&IAccessible::get_accRole); }
    long state() const { return number(&IAccessible::get_accState); }
    long childCount() const
    {
        LONG count = -1;
        if (m_object == nullptr || m_object->get_accChildCount(&count) != S_OK)
            return -1;
        return count;
    }
    // Where the element lies on the screen; empty when the call fails.
    RECT location() const
    {
        LONG left = 0, top = 0, width = 0, height = 0;
        if (m_object == nullptr || m_object->accLocation(&left, &top, &width, &height, self()) != S_OK)
            return {};
        return {left, top, left + width, top + height};
    }
    IAccessible *object() const { return m_object; }
    HRESULT doDefaultAction() const
    {
        return m_object != nullptr ? m_object->accDoDefaultAction(self()) : E_FAIL;
    }

private:
    VARIANT self() const
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = m_child;
        return v;
    }
    long number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT *)) const
    {
        VARIANT value;
        VariantInit(&value);
        if (m_object == nullptr || (m_object->*get)(self(), &value) != S_OK || value.vt != VT_I4)
            return -1;
        return value.lVal;
    }
    std::wstring text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR *)) const
    {
        if (m_object == nullptr)
            return L"<failed>";
        BSTR value = nullptr;
        const HRESULT hr = (m_object->*get)(self(), &value);
        if (FAILED(hr))
            return L"<failed>";
        std::wstring out = value != nullptr ? std::wstring(value, SysStringLen(value)) : L"<none>";
        SysFreeString(value);
        return out;
    }

    long m_child;
    IAccessible *m_object = nullptr;
};

} // namespace wintest
