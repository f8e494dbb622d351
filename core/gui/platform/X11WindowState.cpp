#include "gui/platform/X11WindowState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

#if QT_CONFIG(xcb)

// The Motif hints' words: which of them count, and the border-only decoration.
constexpr quint32 MotifDecorationsFlag = 1u << 1;
constexpr quint32 MotifDecorateBorder = 1u << 1;

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QString atomName(xcb_connection_t* c, xcb_atom_t a) {
    const Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr));
    if (!reply) return {};
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

// A property of 32-bit words; empty when the window does not carry it.
QList<quint32> words(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    QList<quint32> result;
    if (!reply || reply->format != 32) return result;
    const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    for (uint32_t i = 0; i < reply->value_len; ++i) result << data[i];
    return result;
}

class X11WindowState : public QObject {
public:
    X11WindowState(QWidget& window, bool skipTaskBar, bool edgeOnly)
        : QObject(&window), m_window(window), m_skipTaskBar(skipTaskBar), m_edgeOnly(edgeOnly) {
        setObjectName(QStringLiteral("x11WindowState"));
        window.installEventFilter(this);
    }

    void set(bool skipTaskBar, bool edgeOnly) {
        m_skipTaskBar = skipTaskBar;
        m_edgeOnly = edgeOnly;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The show event a program's show sends comes before the window is
        // mapped; one the window system sends (a window restored) comes after.
        if (watched == &m_window && e->type() == QEvent::Show && !e->spontaneous() && m_window.isWindow())
            beforeMapping();
        return false;
    }

private:
    void beforeMapping() {
        xcb_connection_t* c = connection();
        if (!c || !m_window.testAttribute(Qt::WA_WState_Created)) return;
        const auto window = static_cast<xcb_window_t>(m_window.winId());
        if (m_skipTaskBar) {
            // Added to whatever the window carries: the window's own states
            // (on top, modal) are merged in by Qt when it maps the window.
            const xcb_atom_t state = atom(c, "_NET_WM_STATE"), skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
            if (!words(c, window, state).contains(skip))
                xcb_change_property(c, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &skip);
        }
        if (m_edgeOnly) {
            const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
            const quint32 value[5] = {MotifDecorationsFlag, 0, MotifDecorateBorder, 0, 0};
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, hints, hints, 32, 5, value);
        }
    }

    QWidget& m_window;
    bool m_skipTaskBar;
    bool m_edgeOnly;
};

#endif

}  // namespace

void followX11WindowState(QWidget& window, bool skipTaskBar, bool edgeOnly) {
#if QT_CONFIG(xcb)
    if (auto* existing = window.findChild<QObject*>(QStringLiteral("x11WindowState"), Qt::FindDirectChildrenOnly))
        static_cast<X11WindowState*>(existing)->set(skipTaskBar, edgeOnly);
    else
        new X11WindowState(window, skipTaskBar, edgeOnly);
#else
    (void)window, (void)skipTaskBar, (void)edgeOnly;
#endif
}

X11WindowProperties x11WindowProperties(const QWidget& window) {
    X11WindowProperties result;
#if QT_CONFIG(xcb)
    xcb_connection_t* c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created)) return result;
    const auto id = static_cast<xcb_window_t>(window.winId());
    for (const quint32 a : words(c, id, atom(c, "_NET_WM_STATE"))) result.states << atomName(c, a);
    for (const quint32 a : words(c, id, atom(c, "_NET_WM_ALLOWED_ACTIONS"))) result.allowedActions << atomName(c, a);
    result.motifHints = words(c, id, atom(c, "_MOTIF_WM_HINTS"));
    result.frameExtents = words(c, id, atom(c, "_NET_FRAME_EXTENTS"));
#else
    (void)window;
#endif
    return result;
}

bool x11WindowManagerRuns() {
#if QT_CONFIG(xcb)
    xcb_connection_t* c = connection();
    if (!c) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    // The window the manager names must name itself too: one left by a manager
    // that has gone does not.
    const QList<quint32> named = words(c, screen->root, check);
    return !named.isEmpty() && words(c, named.first(), check) == named;
#else
    return false;
#endif
}
