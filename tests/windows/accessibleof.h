#pragma once

// The object assistive technology gets for a window's client area, asked
// through the system as a screen reader asks, and its answers as plain
// values. A text the object has none of reads "<none>", a failed call "<failed>".

#include <oleacc.h>
#include <string>
#include <windows.h>

namespace wintest {

class AccessibleOf
{
public:
    explicit AccessibleOf(HWND window)
    {
        if (FAILED(AccessibleObjectFromWindow(window,
                static_cast<DWORD>(OBJID_CLIENT),
                IID_IAccessible,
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
    long role() const
    {
        VARIANT role;
        VariantInit(&role);
        if (m_object == nullptr || m_object->get_accRole(self(), &role) != S_OK || role.vt != VT_I4)
            return -1;
        return role.lVal;
    }
    HRESULT doDefaultAction() const
    {
        return m_object != nullptr ? m_object->accDoDefaultAction(self()) : E_FAIL;
    }

private:
    static VARIANT self()
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = CHILDID_SELF;
        return v;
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

    IAccessible *m_object = nullptr;
};

} // namespace wintest
