/*
 * Answers WM_GETOBJECT for a window's client area with an accessible object that wraps the
 * system's standard one. answerGetObject obtains the standard object, hands it to an
 * ExtendedAccessible and turns that wrapper into the message's result; when the standard object
 * can't be had, DefWindowProcW answers instead. If the extras carry a press callback, the wrapper
 * presents the window itself as a push button and runs the callback when a client performs the
 * default action. Without one, its IAccessible answers are those of the standard object.
 */
#include "windows/accessible.h"

#include "windows/latelibraries.h"

#include <oleacc.h>

namespace {

// The type tag is tested before the value because lVal means something only when vt is VT_I4. A
// variant of another type counts as not self, so its call goes on to the standard object.
bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// COM interfaces have no virtual destructor: an object goes by its Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Forwards every call to the system's standard object for the window, which
// it holds one reference to, and answers the few the extras change.
class ExtendedAccessible final : public IAccessible
{
public:
    // Takes over the caller's reference to `standard` without an AddRef, and the destructor gives
    // it back. The pointer must not be null, since the forwarding methods use it unchecked.
    ExtendedAccessible(HWND hwnd, IAccessible *standard, AccessibleExtras extras)
        : m_hwnd(hwnd)
        , m_standard(standard)
        , m_extras(std::move(extras))
    {
    }
    ExtendedAccessible(const ExtendedAccessible &) = delete;
    ExtendedAccessible &operator=(const ExtendedAccessible &) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override
    {
        if (object == nullptr)
            return E_POINTER;
        // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer serves
        // all three. Requests for other interfaces are refused here and not passed to the standard
        // object.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)
            || IsEqualIID(riid, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local because m_refs is gone once the object has deleted
        // itself.
        const LONG left = InterlockedDecrement(&m_refs);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        return m_standard->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo **info) override
    {
        return m_standard->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(
        REFIID riid, LPOLESTR *names, UINT count, LCID lcid, DISPID *ids) override
    {
        return m_standard->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id,
        REFIID riid,
        LCID lcid,
        WORD flags,
        DISPPARAMS *params,
        VARIANT *result,
        EXCEPINFO *exception,
        UINT *argError) override
    {
        return m_standard->Invoke(id, riid, lcid, flags, params, result, exception, argError);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        return m_standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        return m_standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        return m_standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        return m_standard->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        return m_standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        return m_standard->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        // A null `role`, a child element or a missing callback leaves the answer to the standard
        // object. Otherwise the result is overwritten whole, without reading what it held, as an
        // out parameter may arrive uninitialised.
        if (role != nullptr && isSelf(child) && m_extras.press) {
            *role = VARIANT{};
            role->vt = VT_I4;
            role->lVal = ROLE_SYSTEM_PUSHBUTTON;
            return S_OK;
        }
        return m_standard->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        return m_standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return m_standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override
    {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        return m_standard->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        return m_standard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        if (action != nullptr && isSelf(child) && m_extras.press) {
            *action = late::SysAllocString(L"Press");
            // The string belongs to the client, which frees it; a null one is reported as a failed
            // allocation.
            return *action != nullptr ? S_OK : E_OUTOFMEMORY;
        }
        return m_standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return m_standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(
        LONG *left, LONG *top, LONG *width, LONG *height, VARIANT child) override
    {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT *child) override
    {
        return m_standard->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (isSelf(child) && m_extras.press) {
            // Clients hold references of their own, so this object can outlive its window; the
            // callback must not run on a handle that is no longer a window.
            if (!IsWindow(m_hwnd))
                return E_FAIL;
            // Runs before the call returns, so the client waits for as long as the callback takes.
            m_extras.press(m_hwnd);
            return S_OK;
        }
        return m_standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return m_standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return m_standard->put_accValue(child, value);
    }

private:
    // Private, so that the object can only be made with new and ends through Release.
    ~ExtendedAccessible() { m_standard->Release(); }

    // Starts at 1 for the creator's reference, which answerGetObject releases.
    LONG m_refs = 1;
    HWND m_hwnd;
    IAccessible *m_standard;
    // A copy, because the object may live on after the extras given to answerGetObject are gone.
    AccessibleExtras m_extras;
};

#pragma GCC diagnostic pop

} // namespace

LRESULT answerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, const AccessibleExtras &extras)
{
    // Only the low 32 bits are compared, since a 64-bit lParam may come sign-extended or
    // zero-extended: 0xFFFFFFFFFFFFFFFC and 0x00000000FFFFFFFC both become -4, which is
    // OBJID_CLIENT.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return DefWindowProcW(hwnd, WM_GETOBJECT, wParam, lParam);
    IAccessible *standard = nullptr;
    // The apartment is joined first, and if that fails the object is not asked for. The null test
    // covers a call that reports success but gives no object, which the wrapper could not forward
    // to.
    if (!late::joinComApartment()
        || FAILED(late::CreateStdAccessibleObject(
            hwnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&standard)))
        || standard == nullptr)
        return DefWindowProcW(hwnd, WM_GETOBJECT, wParam, lParam);
    // LresultFromObject keeps a reference of its own for the client; the
    // one the object is made with goes here.
    auto *object = new ExtendedAccessible(hwnd, standard, extras);
    const LRESULT result = late::LresultFromObject(__uuidof(IAccessible), wParam, object);
    // With a client reference taken, the count has gone from 1 to 2 and drops back to 1 here. If
    // LresultFromObject took none, it reaches 0, and the wrapper goes together with its hold on
    // the standard object.
    object->Release();
    return result;
}
