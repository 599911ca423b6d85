#pragma once

// The object assistive technology gets for a window's client area, asked
// through the system as a screen reader asks, and its answers as plain
// values, for the client area itself or for one of its elements by child id.
// The objects of its own an element has (a group's) are reached through it
// as a screen reader reaches them. A text the object has none of reads
// "<none>", a failed call "<failed>".

#include <oleacc.h>
#include <string>
#include <utility>
#include <vector>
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
    // One of the elements of an object already found, which is kept too.
    AccessibleOf(IAccessible *object, long child)
        : m_child(child)
        , m_object(object)
    {
        if (m_object != nullptr)
            m_object->AddRef();
    }
    ~AccessibleOf()
    {
        if (m_object != nullptr)
            m_object->Release();
    }
    AccessibleOf(AccessibleOf &&other) noexcept
        : m_child(other.m_child)
        , m_object(std::exchange(other.m_object, nullptr))
    {
    }
    AccessibleOf &operator=(AccessibleOf &&other) noexcept
    {
        std::swap(m_child, other.m_child);
        std::swap(m_object, other.m_object);
        return *this;
    }
    AccessibleOf(const AccessibleOf &) = delete;
    AccessibleOf &operator=(const AccessibleOf &) = delete;

    bool found() const { return m_object != nullptr; }
    // The child id asked for, CHILDID_SELF for the object itself.
    long child() const { return m_child; }

    // The object of its own one of the object's elements is, as
    // get_accChild gives it (none for a simple element), and the object
    // that holds this one.
    AccessibleOf childObject(long child) const
    {
        IDispatch *object = nullptr;
        if (m_object == nullptr || m_object->get_accChild(variant(child), &object) != S_OK)
            return none();
        return AccessibleOf(object);
    }
    AccessibleOf parent() const
    {
        IDispatch *object = nullptr;
        if (m_object == nullptr || m_object->get_accParent(&object) != S_OK)
            return none();
        return AccessibleOf(object);
    }
    // The object's children as AccessibleChildren hands them out: its simple
    // elements, and the objects of their own the others are.
    std::vector<AccessibleOf> children() const
    {
        std::vector<AccessibleOf> out;
        const long count = childCount();
        if (count <= 0)
            return out;
        std::vector<VARIANT> given(static_cast<std::size_t>(count));
        LONG got = 0;
        if (FAILED(AccessibleChildren(m_object, 0, count, given.data(), &got)))
            return out;
        for (LONG i = 0; i < got; ++i)
            out.push_back(from(given[static_cast<std::size_t>(i)]));
        return out;
    }
    // What lies on top at a point of the screen, as accHitTest tells it.
    AccessibleOf at(POINT onScreen) const
    {
        VARIANT found;
        VariantInit(&found);
        if (m_object == nullptr || m_object->accHitTest(onScreen.x, onScreen.y, &found) != S_OK)
            return none();
        return from(found);
    }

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
    // Takes the object's reference.
    explicit AccessibleOf(IDispatch *object)
        : m_child(CHILDID_SELF)
    {
        if (object == nullptr)
            return;
        if (FAILED(object->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void **>(&m_object))))
            m_object = nullptr;
        object->Release();
    }
    static AccessibleOf none() { return AccessibleOf(static_cast<IDispatch *>(nullptr)); }
    // An element given as a child id of this object or as an object of its
    // own; the variant's reference is taken.
    AccessibleOf from(VARIANT &given) const
    {
        if (given.vt == VT_DISPATCH)
            return AccessibleOf(given.pdispVal);
        const long id = given.vt == VT_I4 ? given.lVal : -1;
        VariantClear(&given);
        return id == -1 ? none() : AccessibleOf(m_object, id);
    }
    static VARIANT variant(long child)
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = child;
        return v;
    }
    VARIANT self() const { return variant(m_child); }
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
