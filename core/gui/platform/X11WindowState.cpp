/*
 * Tells an X11 window manager how a window is to be framed, and reads back what a window carries.
 * A watcher hung on the window writes the task bar state, the Motif hints and, under Openbox, the
 * window type at each show the program asks for. The writes go over Qt's own connection, so the
 * server handles them before the mapping request Qt sends later. The queries share the small
 * property readers, each of which waits for the server's answer. Without an X11 connection nothing
 * is written and the queries come back empty or false.
 */
#include "gui/platform/X11WindowState.h"

#include "gui/platform/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

// The words of the Motif hints.
constexpr quint32 MotifFunctionsFlag = 1u << 0, MotifDecorationsFlag = 1u << 1;
// Bit 0 is left out of both sets: in the Motif hints it means everything, and turns the other bits
// into exceptions.
constexpr quint32 FunctionResize = 1u << 1, FunctionMove = 1u << 2, FunctionMinimise = 1u << 3,
                  FunctionMaximise = 1u << 4, FunctionClose = 1u << 5;
constexpr quint32 DecorateBorder = 1u << 1, DecorateResizeEdge = 1u << 2, DecorateTitle = 1u << 3,
                  DecorateWindowMenu = 1u << 4, DecorateMinimise = 1u << 5, DecorateMaximise = 1u << 6;

// A caption that holds neither a minimise nor a maximise box.
bool captionWithoutSizeBoxes(WindowFrame frame) {
    const Qt::WindowFlags flags = windowFlagsOf(frame);
    return flags.testFlag(Qt::WindowTitleHint) && !flags.testFlag(Qt::WindowMinimizeButtonHint) &&
           !flags.testFlag(Qt::WindowMaximizeButtonHint);
}

#if QT_CONFIG(xcb)

// xcb hands out replies allocated with malloc, so they must go back through free and not delete.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Null before the application object exists and on any platform but X11. The connection belongs to
// Qt and must not be closed here.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Looks the name up on the server, which creates the atom if it is new (the 0 argument). A failed
// request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QString atomName(xcb_connection_t* c, xcb_atom_t a) {
    const Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr));
    if (!reply) return {};
    // The name in the reply has no terminating zero, so its length has to be passed along.
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// A property of 32-bit words; empty when the window does not carry it.
QList<quint32> words(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    // The length limit counts units of four bytes, so at most 1024 words are read. A missing
    // property answers with format 0, and a window that is gone gives no reply; both end as an
    // empty list.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    QList<quint32> result;
    if (!reply || reply->format != 32) return result;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    for (uint32_t i = 0; i < reply->value_len; ++i) result << data[i];
    return result;
}

// A UTF-8 text property; empty when the window does not carry it.
QString text(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    if (!reply || reply->format != 8) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// The window the running window manager names on the root window, when it
// names itself there too: one left by a manager that has gone does not.
xcb_window_t windowManagerCheck(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const QList<quint32> named = words(c, screen->root, check);
    // If the named window no longer exists, its list comes back empty and differs from the root's,
    // so a stale entry is turned down.
    if (named.isEmpty() || words(c, named.first(), check) != named) return XCB_WINDOW_NONE;
    return named.first();
}

QString windowManagerName(xcb_connection_t* c) {
    const xcb_window_t manager = windowManagerCheck(c);
    return manager == XCB_WINDOW_NONE ? QString() : text(c, manager, atom(c, "_NET_WM_NAME"));
}

// Every window shown inside `parent` but `skip`, with its place relative to
// `origin`, down to the windows of the frame's parts.
void shownWindows(xcb_connection_t* c, xcb_window_t parent, xcb_window_t skip, QPoint origin, int depth,
                  QList<QRect>& out) {
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (children[i] == skip) continue;
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr));
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr));
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        // The server gives a position relative to the parent, so the parent's corner is added: a
        // part at (5, 4) in a bar at (1, 1) lies at (6, 5).
        const QRect place(origin + QPoint(geometry->x, geometry->y), QSize(geometry->width, geometry->height));
        out << place;
        // The first call passes depth 0, so four levels below the frame are listed at most. A
        // window that is not viewable was skipped above together with all it holds.
        if (depth < 3) shownWindows(c, children[i], skip, place.topLeft(), depth + 1, out);
    }
}

QList<QRect> frameParts(xcb_connection_t* c, xcb_window_t window) {
    QList<QRect> parts;
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    // A parent that is the root means no manager has put a frame around the window, and the list
    // stays empty.
    if (tree && tree->parent != tree->root) shownWindows(c, tree->parent, window, QPoint(0, 0), 0, parts);
    return parts;
}

// Watches one window and is its child, so it goes when the window does. The object name is how
// followX11WindowState finds it again, and the cast there relies on no other child bearing that
// name.
class X11WindowState : public QObject {
public:
    X11WindowState(QWidget& window, WindowFrame frame) : QObject(&window), m_window(window), m_frame(frame) {
        setObjectName(QStringLiteral("x11WindowState"));
        window.installEventFilter(this);
    }

    // Only stores the frame; the native window learns of it at the next show.
    void set(WindowFrame frame) { m_frame = frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The show event a program's show sends comes before the window is
        // mapped; one the window system sends (a window restored) comes after.
        if (watched == &m_window && e->type() == QEvent::Show && !e->spontaneous() && m_window.isWindow())
            beforeMapping();
        // The event is never swallowed: the window must still get its own show event.
        return false;
    }

private:
    void beforeMapping() {
        xcb_connection_t* c = connection();
        // Asking for winId() would create the native window, so its existence is checked first.
        if (!c || !m_window.testAttribute(Qt::WA_WState_Created)) return;
        const auto window = static_cast<xcb_window_t>(m_window.winId());
        if (!showsInTaskBar(m_frame)) {
            // Added to whatever the window carries: the window's own states
            // (on top, modal) are merged in by Qt when it maps the window.
            const xcb_atom_t state = atom(c, "_NET_WM_STATE"), skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
            // This runs at every show, and appending without the check could list the atom twice.
            if (!words(c, window, state).contains(skip))
                xcb_change_property(c, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &skip);
        }
        const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
        const std::array<quint32, 5> value = motifHintsOf(m_frame);
        // Replaced whole, so a changed frame leaves no old bits behind. The property's type is the
        // same atom as its name.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, hints, hints, 32, value.size(), value.data());
        // The manager is asked for its name at each such show, so one started in the meantime is
        // noticed.
        if (captionWithoutSizeBoxes(m_frame) && windowManagerName(c) == QLatin1String("Openbox")) {
            // The window's own types stay behind it, for whoever reads further.
            const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE"), toolbar = atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR");
            QList<quint32> types = words(c, window, type);
            // Removing before prepending keeps a single toolbar entry in front however often the
            // window is shown: a list holding only the normal type becomes toolbar, normal, and
            // stays so.
            types.removeAll(toolbar);
            types.prepend(toolbar);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, type, XCB_ATOM_ATOM, 32,
                                static_cast<uint32_t>(types.size()), types.constData());
        }
    }

    QWidget& m_window;
    WindowFrame m_frame;
};

#endif

}  // namespace

// Builds both words from the same window flags, so boxes and permitted actions agree. Moving is
// granted to every frame. A bordered frame of fixed size with a caption and only a close box gives
// functions 4 + 32 = 36 and decorations 2 + 8 + 16 = 26, hence {3, 36, 26, 0, 0}.
std::array<quint32, 5> motifHintsOf(WindowFrame frame) {
    const Qt::WindowFlags flags = windowFlagsOf(frame);
    quint32 functions = FunctionMove, decorations = 0;
    if (frame != WindowFrame::Borderless) decorations |= DecorateBorder;
    if (flags.testFlag(Qt::WindowTitleHint)) decorations |= DecorateTitle;
    if (isSizable(frame)) {
        functions |= FunctionResize;
        decorations |= DecorateResizeEdge;
    }
    // The close box comes with the window menu, as the control box holds both.
    if (flags.testFlag(Qt::WindowCloseButtonHint)) {
        functions |= FunctionClose;
        decorations |= DecorateWindowMenu;
    }
    if (flags.testFlag(Qt::WindowMinimizeButtonHint)) {
        functions |= FunctionMinimise;
        decorations |= DecorateMinimise;
    }
    if (flags.testFlag(Qt::WindowMaximizeButtonHint)) {
        functions |= FunctionMaximise;
        decorations |= DecorateMaximise;
    }
    return {MotifFunctionsFlag | MotifDecorationsFlag, functions, decorations, 0, 0};
}

void followX11WindowState(QWidget& window, WindowFrame frame) {
#if QT_CONFIG(xcb)
    // A second call updates the watcher already there instead of adding another filter. The search
    // stops at direct children because a window nested deeper may have a watcher of its own.
    if (auto* existing = window.findChild<QObject*>(QStringLiteral("x11WindowState"), Qt::FindDirectChildrenOnly))
        static_cast<X11WindowState*>(existing)->set(frame);
    else
        new X11WindowState(window, frame);
#else
    (void)window, (void)frame, (void)captionWithoutSizeBoxes;
#endif
}

X11WindowProperties x11WindowProperties(const QWidget& window) {
    X11WindowProperties result;
#if QT_CONFIG(xcb)
    xcb_connection_t* c = connection();
    // A window without a native counterpart carries nothing yet, and reading it must not create
    // one.
    if (!c || !window.testAttribute(Qt::WA_WState_Created)) return result;
    const auto id = static_cast<xcb_window_t>(window.winId());
    for (const quint32 a : words(c, id, atom(c, "_NET_WM_STATE"))) result.states << atomName(c, a);
    for (const quint32 a : words(c, id, atom(c, "_NET_WM_WINDOW_TYPE"))) result.types << atomName(c, a);
    for (const quint32 a : words(c, id, atom(c, "_NET_WM_ALLOWED_ACTIONS"))) result.allowedActions << atomName(c, a);
    result.motifHints = words(c, id, atom(c, "_MOTIF_WM_HINTS"));
    result.frameExtents = words(c, id, atom(c, "_NET_FRAME_EXTENTS"));
    result.frameParts = frameParts(c, id);
#else
    (void)window;
#endif
    return result;
}

bool x11WindowManagerRuns() {
#if QT_CONFIG(xcb)
    xcb_connection_t* c = connection();
    // The connection is tested first, since the check needs one to ask the server.
    return c && windowManagerCheck(c) != XCB_WINDOW_NONE;
#else
    return false;
#endif
}

QString x11WindowManagerName() {
#if QT_CONFIG(xcb)
    xcb_connection_t* c = connection();
    return c ? windowManagerName(c) : QString();
#else
    return {};
#endif
}
