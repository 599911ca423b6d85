/*
 * Serves a window's element tree to MSAA clients as COM objects. answerTreeGetObject hands out the
 * object for the client area, node 0; from it a client reaches the rest by child, navigation, hit
 * test, focus or enumeration, where an element with children comes as an object of its own and a
 * childless one as a plain id. An object holds only the window, its node number, the finder and an
 * enumeration cursor, and looks the tree up anew when asked. Questions about a child go through
 * resolve first, which turns the client's VARIANT into an element number.
 */
#include "windows/boardaccessible.h"

#include "windows/latelibraries.h"

#include <algorithm>
#include <oleacc.h>

namespace {

// Gives an out parameter a defined state before anything can fail, so a client may call
// VariantClear on it whatever the result.
VARIANT empty()
{
    VARIANT v{};
    v.vt = VT_EMPTY;
    return v;
}

// The client owns the BSTR and frees it. An empty string still gives a BSTR that is not null, so
// null can stand for a failed allocation.
HRESULT text(const std::wstring &value, BSTR *out)
{
    *out = late::SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// COM interfaces have no virtual destructor: an object goes by its Release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// One element of the tree that has children of its own (the client area, a
// group): it answers for itself and, by child id, for every element below
// it. Elements without children are its simple elements, as MSAA has them.
// It hands out its children by IEnumVARIANT, so a client learns their ids;
// a client that counts them 1 to n instead is answered too (for the client
// area those are the ids; in a group they are the group's first to last).
class TreeAccessible final : public IAccessible, public IEnumVARIANT
{
public:
    // A new object already counts one reference, which belongs to whoever called new: it goes to
    // the client through the out parameter, or is given up with Release.
    TreeAccessible(HWND hwnd, long node, AccessibleTreeFinder find, std::size_t cursor = 0)
        : m_hwnd(hwnd)
        , m_node(node)
        , m_find(find)
        , m_cursor(cursor)
    {
    }
    TreeAccessible(const TreeAccessible &) = delete;
    TreeAccessible &operator=(const TreeAccessible &) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override
    {
        if (object == nullptr)
            return E_POINTER;
        // Both bases derive from IUnknown, so a cast to it would be ambiguous. IUnknown is
        // answered from the IAccessible side each time, because COM compares that pointer to tell
        // whether two interfaces belong to one object.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)
            || IsEqualIID(riid, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        if (IsEqualIID(riid, IID_IEnumVARIANT)) {
            *object = static_cast<IEnumVARIANT *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because m_refs no longer exists after the delete.
        const LONG left = InterlockedDecrement(&m_refs);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: clients call the interface directly; there is no type library.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        if (count == nullptr)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **info) override
    {
        if (info != nullptr)
            *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(
        DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        if (parent == nullptr)
            return E_POINTER;
        *parent = nullptr;
        const AccessibleTree *t = tree();
        if (!t)
            return RPC_E_DISCONNECTED;
        // The client area's parent lies outside the tree: it is the system's own object for the
        // window. A group's parent is a new object for the element that holds it.
        if (m_node == 0)
            return late::AccessibleObjectFromWindow(
                m_hwnd, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void **>(parent));
        *parent = new TreeAccessible(m_hwnd, t->parent(m_node), m_find);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        if (count == nullptr)
            return E_POINTER;
        const AccessibleTree *t = tree();
        if (!t)
            return RPC_E_DISCONNECTED;
        *count = static_cast<LONG>(t->children(m_node).size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        long element = 0;
        if (const HRESULT hr = resolve(child, element); hr != S_OK)
            return hr;
        // CHILDID_SELF resolves to this element, which is not its own child.
        if (element == m_node)
            return E_INVALIDARG;
        *object = objectOf(element);
        // S_FALSE with a null object means the child is a simple element: the client goes on
        // asking this object about it by its id.
        return *object != nullptr ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        if (name == nullptr)
            return E_POINTER;
        *name = nullptr;
        long element = 0;
        // resolve succeeds only when the tree was found, which the unchecked tree() below relies
        // on.
        if (const HRESULT hr = resolve(child, element); hr != S_OK)
            return hr;
        // An element with no name of its own says so, as MSAA asks, rather
        // than naming itself with nothing.
        const std::wstring n = tree()->name(element);
        return n.empty() ? S_FALSE : text(n, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR *value) override
    {
        // The out parameter is cleared even though the call is refused, so a client that frees it
        // regardless does not free garbage.
        if (value != nullptr)
            *value = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        if (description == nullptr)
            return E_POINTER;
        *description = nullptr;
        long element = 0;
        if (const HRESULT hr = resolve(child, element); hr != S_OK)
            return hr;
        const std::optional<std::wstring> d = tree()->description(element);
        // No description gives S_FALSE; one that is present but empty is still handed out as a
        // string.
        return d ? text(*d, description) : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        return number(child, role, &AccessibleTree::role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        return number(child, state, &AccessibleTree::state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR *help) override
    {
        if (help != nullptr)
            *help = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT, LONG *topic) override
    {
        if (file != nullptr)
            *file = nullptr;
        if (topic != nullptr)
            *topic = 0;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR *shortcut) override
    {
        if (shortcut != nullptr)
            *shortcut = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        if (focus == nullptr)
            return E_POINTER;
        *focus = empty();
        const AccessibleTree *t = tree();
        if (!t)
            return RPC_E_DISCONNECTED;
        // The tree knows one focus for the whole window, so a group answers only when it lies in
        // the group. If group 5 holds 7 and 7 has the focus, both the client area and group 5
        // answer 7, while a group beside them says S_FALSE. Focus on group 5 itself gives
        // CHILDID_SELF from that group.
        const long f = t->focused();
        if (f == 0 || !below(*t, f))
            return S_FALSE;
        return toVariant(f, focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        if (selection == nullptr)
            return E_POINTER;
        *selection = empty();
        // No selection is ever reported: a live window answers S_FALSE with an empty VARIANT.
        return tree() ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        if (action == nullptr)
            return E_POINTER;
        *action = nullptr;
        long element = 0;
        if (const HRESULT hr = resolve(child, element); hr != S_OK)
            return hr;
        const std::wstring name = tree()->defaultAction(element);
        return name.empty() ? S_FALSE : text(name, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(
        LONG *left, LONG *top, LONG *width, LONG *height, VARIANT child) override
    {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
            return E_POINTER;
        *left = *top = *width = *height = 0;
        long element = 0;
        if (const HRESULT hr = resolve(child, element); hr != S_OK)
            return hr;
        RECT r = tree()->rectInClient(element);
        // The rectangle is mapped as two points, its corners, from the client area to the screen.
        // The client wants a size instead of the far corner: {10, 20, 50, 40} in a client area at
        // (100, 200) gives left 110, top 220, width 40, height 20.
        MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT *>(&r), 2);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        if (end == nullptr)
            return E_POINTER;
        *end = empty();
        long from = 0;
        if (const HRESULT hr = resolve(start, from); hr != S_OK)
            return hr;
        const AccessibleTree &t = *tree();
        // -1 stands for no target, since 0 is the client area's number.
        long to = -1;
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            const std::vector<long> children = t.children(from);
            if (!children.empty())
                to = direction == NAVDIR_FIRSTCHILD ? children.front() : children.back();
        } else if ((direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) && from != 0) {
            // Next and previous follow the tree's child order, not places on the screen. Among {4,
            // 5, 6}, from 5, next is 6 and previous is 4; next from 6 leaves `to` at -1. The
            // client area has no siblings in the tree, hence the test for 0 above, and the spatial
            // directions find nothing.
            const std::vector<long> siblings = t.children(t.parent(from));
            for (std::size_t i = 0; i < siblings.size(); ++i) {
                if (siblings[i] != from)
                    continue;
                if (direction == NAVDIR_NEXT && i + 1 < siblings.size())
                    to = siblings[i + 1];
                else if (direction == NAVDIR_PREVIOUS && i > 0)
                    to = siblings[i - 1];
            }
        }
        // Only an element below this one can be given by its id; one beside
        // it needs an object of its own.
        if (to < 0 || (!below(t, to) && t.children(to).empty()))
            return S_FALSE;
        return toVariant(to, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT *child) override
    {
        if (child == nullptr)
            return E_POINTER;
        *child = empty();
        const AccessibleTree *t = tree();
        if (!t)
            return RPC_E_DISCONNECTED;
        POINT p{left, top};
        // The client gives screen coordinates, the tree's rectangles are in client coordinates.
        ScreenToClient(m_hwnd, &p);
        const RECT own = t->rectInClient(m_node);
        if (!PtInRect(&own, p))
            return S_FALSE;
        const std::vector<long> children = t->children(m_node);
        // The last child lies on top, so the search runs backwards. Only direct children are
        // tried: a group is returned as an object, which the client can then ask for the element
        // inside it.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const RECT r = t->rectInClient(*it);
            if ((t->state(*it) & STATE_SYSTEM_INVISIBLE) == 0 && PtInRect(&r, p))
                return toVariant(*it, child);
        }
        // The point is inside this element but on none of its visible children, so the element
        // itself is hit.
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        long element = 0;
        if (const HRESULT hr = resolve(child, element); hr != S_OK)
            return hr;
        AccessibleTree &t = *tree();
        // An element without an action is refused, so the client does not take a call that did
        // nothing for a success.
        if (t.defaultAction(element).empty())
            return DISP_E_MEMBERNOTFOUND;
        t.doDefaultAction(element);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

    // IEnumVARIANT: the children, first to last.
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT *out, ULONG *fetched) override
    {
        if (out == nullptr)
            return E_POINTER;
        // The count is optional here; it is zeroed first so that it also holds when the window is
        // gone.
        if (fetched != nullptr)
            *fetched = 0;
        const AccessibleTree *t = tree();
        if (!t)
            return RPC_E_DISCONNECTED;
        // The children are read again at each call, and the cursor is a position among them, not
        // an element.
        const std::vector<long> children = t->children(m_node);
        ULONG given = 0;
        // The cursor moves on with every child given, so the next call continues there. With three
        // children, Next(2) gives two and S_OK; another Next(2) gives the third and S_FALSE.
        for (; given < wanted && m_cursor < children.size(); ++given, ++m_cursor) {
            out[given] = empty();
            toVariant(children[m_cursor], &out[given]);
        }
        if (fetched != nullptr)
            *fetched = given;
        return given == wanted ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override
    {
        const AccessibleTree *t = tree();
        if (!t)
            return RPC_E_DISCONNECTED;
        const std::size_t size = t->children(m_node).size();
        // The cursor stops at the end: with 5 children and the cursor at 3, Skip(4) leaves it at
        // 5.
        m_cursor = std::min(size, m_cursor + static_cast<std::size_t>(count));
        return m_cursor < size || count == 0 ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        m_cursor = 0;
        return S_OK;
    }
    // The copy starts at this object's place in the children and moves on its own from there.
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT **copy) override
    {
        if (copy == nullptr)
            return E_POINTER;
        *copy = new TreeAccessible(m_hwnd, m_node, m_find, m_cursor);
        return S_OK;
    }

private:
    // Private, so that only Release can end an object and none can be made on the stack outside
    // the class.
    ~TreeAccessible() = default;

    // The handle is checked before the finder is given it. Null means the window or its tree is
    // gone, which callers report as RPC_E_DISCONNECTED.
    AccessibleTree *tree() const { return IsWindow(m_hwnd) ? m_find(m_hwnd) : nullptr; }

    // Whether `element` is this element or lies below it.
    bool below(const AccessibleTree &t, long element) const
    {
        // Everything that exists lies in the client area, so no climb is needed.
        if (m_node == 0)
            return t.exists(element);
        // Climbs from parent to parent until it meets this node. Reaching 0 or an element that
        // does not exist means it lies elsewhere. This needs parent links that end at 0.
        for (long e = element; e != 0 && t.exists(e); e = t.parent(e)) {
            if (e == m_node)
                return true;
        }
        return false;
    }

    // The element a child id names, when it is this one or below it.
    HRESULT resolve(const VARIANT &child, long &element) const
    {
        const AccessibleTree *t = tree();
        if (!t)
            return RPC_E_DISCONNECTED;
        if (child.vt != VT_I4)
            return E_INVALIDARG;
        // An id is tried before a position, so where a number could be either, the id wins. In
        // group 2 with children {3, 4}, 3 names element 3; 2 is the group's own id and 1 lies
        // outside the group, so both are taken as counts and give 4 and 3.
        element = child.lVal == CHILDID_SELF ? m_node : child.lVal;
        // A group's own id is no child of it (CHILDID_SELF names the group):
        // it can only be a count.
        if (below(*t, element) && (element != m_node || child.lVal == CHILDID_SELF))
            return S_OK;
        // A group's children counted from 1, as clients that count them ask.
        const std::vector<long> children = t->children(m_node);
        // The range is checked before the subtraction, which makes the count an index from 0;
        // negative and too large numbers are refused.
        if (child.lVal >= 1 && static_cast<std::size_t>(child.lVal) <= children.size()) {
            element = children[static_cast<std::size_t>(child.lVal - 1)];
            return S_OK;
        }
        return E_INVALIDARG;
    }

    // An element with children is an object of its own.
    IDispatch *objectOf(long element) const
    {
        // Null means a simple element, not a failure. Callers must already have found the tree, as
        // it is not checked here.
        if (tree()->children(element).empty())
            return nullptr;
        return new TreeAccessible(m_hwnd, element, m_find);
    }

    // Names an element in the form a client of this object can use: CHILDID_SELF for the object's
    // own, a new object for a group, a plain id for the rest. An object's reference passes to the
    // client. The old content of `out` is overwritten without being freed, so it must hold nothing
    // that needs freeing.
    HRESULT toVariant(long element, VARIANT *out) const
    {
        // Tested first: a group has children, and would otherwise be answered with a second object
        // for itself.
        if (element == m_node) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
            return S_OK;
        }
        if (IDispatch *object = objectOf(element)) {
            out->vt = VT_DISPATCH;
            out->pdispVal = object;
            return S_OK;
        }
        out->vt = VT_I4;
        out->lVal = element;
        return S_OK;
    }

    // The common path of role and state: `get` picks which of the tree's numbers is read once the
    // child is resolved. On failure `out` stays VT_EMPTY.
    HRESULT number(const VARIANT &child, VARIANT *out, long (AccessibleTree::*get)(long) const) const
    {
        if (out == nullptr)
            return E_POINTER;
        *out = empty();
        long element = 0;
        if (const HRESULT hr = resolve(child, element); hr != S_OK)
            return hr;
        out->vt = VT_I4;
        out->lVal = (tree()->*get)(element);
        return S_OK;
    }

    LONG m_refs = 1;
    HWND m_hwnd;
    // The element's number in the tree; 0 is the client area.
    long m_node;
    AccessibleTreeFinder m_find;
    // Where IEnumVARIANT is in the children.
    std::size_t m_cursor;
};

#pragma GCC diagnostic pop

} // namespace

LRESULT answerTreeGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, AccessibleTreeFinder find)
{
    // Only the low 32 bits of lParam are compared, since the object id is a 32-bit negative number
    // that may arrive in a 64-bit lParam with or without its sign extended. COM is joined last, so
    // requests for other objects or for a window without a tree do not cause it.
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT) || find(hwnd) == nullptr
        || !late::joinComApartment())
        return DefWindowProcW(hwnd, WM_GETOBJECT, wParam, lParam);
    // LresultFromObject keeps a reference of its own for the client; the
    // one the object is made with goes here.
    auto *object = new TreeAccessible(hwnd, 0, find);
    // The result is a token for the client's side to turn back into an interface, so the window
    // procedure must return it unchanged.
    const LRESULT result
        = late::LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible *>(object));
    object->Release();
    return result;
}
