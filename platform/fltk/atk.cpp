// The accessibility module: the layer's controls as ATK objects, put on the AT-SPI bus by
// atk-bridge. No GTK is there to be ATK's toolkit, so the module is: it gives ATK its root (the
// application), its toolkit name and its event and key listeners. Objects are made when the bus
// first asks for them, so the list's lines cost nothing until read. GLib's main context is driven
// by the backend's event loop (Module::pump, Host::watch).
#include <atk-bridge.h>
#include <atk/atk.h>
#include <poll.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/fltk/access.h"

namespace {

using platform::access::Change;
using platform::access::Extents;
using platform::access::Host;
using platform::access::Node;
using platform::access::Role;

Host* host = nullptr;

}  // namespace

// ---- The object types --------------------------------------------------------------------
//
// One instance layout for every node; the types differ by the interfaces they offer.

struct VelmoraNode {
    AtkObject parent;
    Node node;
    bool defunct;
    unsigned states;  // as last told to the bus
    gchar* name;      // the strings last handed out
    gchar* description;
};
struct VelmoraNodeClass {
    AtkObjectClass parent;
};
using VelmoraWindow = VelmoraNode;
using VelmoraWindowClass = VelmoraNodeClass;
using VelmoraActive = VelmoraNode;
using VelmoraActiveClass = VelmoraNodeClass;
using VelmoraList = VelmoraNode;
using VelmoraListClass = VelmoraNodeClass;
using VelmoraGauge = VelmoraNode;
using VelmoraGaugeClass = VelmoraNodeClass;
using VelmoraImage = VelmoraNode;
using VelmoraImageClass = VelmoraNodeClass;

struct VelmoraRoot {
    AtkObject parent;
};
struct VelmoraRootClass {
    AtkObjectClass parent;
};

namespace {

void componentInit(AtkComponentIface* iface);
void actionInit(AtkActionIface* iface);
void selectionInit(AtkSelectionIface* iface);
void valueInit(AtkValueIface* iface);
void imageInit(AtkImageIface* iface);
void windowInit(AtkWindowIface*) {}

G_DEFINE_TYPE_WITH_CODE(VelmoraNode, velmora_node, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, componentInit))
G_DEFINE_TYPE_WITH_CODE(VelmoraWindow, velmora_window, velmora_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, windowInit))
G_DEFINE_TYPE_WITH_CODE(VelmoraActive, velmora_active, velmora_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, actionInit))
G_DEFINE_TYPE_WITH_CODE(VelmoraList, velmora_list, velmora_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, selectionInit))
G_DEFINE_TYPE_WITH_CODE(VelmoraGauge, velmora_gauge, velmora_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_VALUE, valueInit))
G_DEFINE_TYPE_WITH_CODE(VelmoraImage, velmora_image, velmora_node_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_IMAGE, imageInit))
G_DEFINE_TYPE(VelmoraRoot, velmora_root, ATK_TYPE_OBJECT)

VelmoraNode* self(gpointer object) { return reinterpret_cast<VelmoraNode*>(object); }
// The node behind an object, or nothing once its control is gone.
Node nodeOf(gpointer object) {
    auto* n = self(object);
    return n->defunct ? Node{} : n->node;
}

AtkObject* root = nullptr;

// ---- Objects by node: made when first asked for, dropped when their control goes ----------

std::map<Node, AtkObject*> objects;

AtkRole atkRole(Role role) {
    switch (role) {
        case Role::Frame: return ATK_ROLE_FRAME;
        case Role::Dialog: return ATK_ROLE_DIALOG;
        case Role::Panel: return ATK_ROLE_PANEL;
        case Role::RadioButton: return ATK_ROLE_RADIO_BUTTON;
        case Role::List: return ATK_ROLE_LIST;
        case Role::ListItem: return ATK_ROLE_LIST_ITEM;
        case Role::Image: return ATK_ROLE_IMAGE;
        case Role::Label: return ATK_ROLE_LABEL;
        case Role::Link: return ATK_ROLE_LINK;
        case Role::ProgressBar: return ATK_ROLE_PROGRESS_BAR;
        case Role::PushButton: return ATK_ROLE_PUSH_BUTTON;
    }
    return ATK_ROLE_UNKNOWN;
}

GType typeFor(Role role) {
    switch (role) {
        case Role::Frame:
        case Role::Dialog: return velmora_window_get_type();
        case Role::RadioButton:
        case Role::ListItem:
        case Role::Label:
        case Role::Link:
        case Role::PushButton: return velmora_active_get_type();
        case Role::List: return velmora_list_get_type();
        case Role::ProgressBar: return velmora_gauge_get_type();
        case Role::Image: return velmora_image_get_type();
        case Role::Panel: break;
    }
    return velmora_node_get_type();
}

// The object of a node, owned by the map; nothing for no node.
AtkObject* objectOf(Node node) {
    if (!node) return nullptr;
    if (auto at = objects.find(node); at != objects.end()) return at->second;
    const Role role = host->role(node);
    auto* object = ATK_OBJECT(g_object_new(typeFor(role), nullptr));
    auto* n = self(object);
    n->node = node;
    n->states = host->states(node);
    object->role = atkRole(role);
    objects.emplace(node, object);
    return object;
}

AtkObject* known(Node node) {
    const auto at = objects.find(node);
    return at == objects.end() ? nullptr : at->second;
}

// The object of a node whose states just changed: one made now counts them as changed.
AtkObject* objectChanging(Node node, unsigned states) {
    const bool fresh = node && !known(node);
    AtkObject* object = objectOf(node);
    if (fresh) self(object)->states &= ~states;
    return object;
}

gchar* keep(gchar*& slot, const std::string& text) {
    g_free(slot);
    slot = g_strdup(text.c_str());
    return slot;
}

// ---- AtkObject -------------------------------------------------------------------------

const gchar* nodeName(AtkObject* object) {
    const Node node = nodeOf(object);
    return node ? keep(self(object)->name, host->name(node)) : "";
}

const gchar* nodeDescription(AtkObject* object) {
    const Node node = nodeOf(object);
    return node ? keep(self(object)->description, host->description(node)) : "";
}

AtkObject* nodeParent(AtkObject* object) {
    const Node node = nodeOf(object);
    if (!node) return nullptr;
    const Node up = host->parent(node);
    return up ? objectOf(up) : root;
}

gint nodeChildCount(AtkObject* object) {
    const Node node = nodeOf(object);
    return node ? host->childCount(node) : 0;
}

AtkObject* nodeChild(AtkObject* object, gint index) {
    const Node node = nodeOf(object);
    if (!node || index < 0 || index >= host->childCount(node)) return nullptr;
    AtkObject* child = objectOf(host->child(node, index));
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint nodeIndex(AtkObject* object) {
    const Node node = nodeOf(object);
    return node ? host->indexInParent(node) : -1;
}

// The layer's states as ATK's; the focus last, so that a change of it is told after the rest.
constexpr std::pair<unsigned, AtkStateType> stateTable[] = {
    {platform::access::Enabled, ATK_STATE_ENABLED},     {platform::access::Enabled, ATK_STATE_SENSITIVE},
    {platform::access::Visible, ATK_STATE_VISIBLE},     {platform::access::Showing, ATK_STATE_SHOWING},
    {platform::access::Focusable, ATK_STATE_FOCUSABLE}, {platform::access::Checkable, ATK_STATE_CHECKABLE},
    {platform::access::Checked, ATK_STATE_CHECKED},     {platform::access::Selectable, ATK_STATE_SELECTABLE},
    {platform::access::Selected, ATK_STATE_SELECTED},   {platform::access::Active, ATK_STATE_ACTIVE},
    {platform::access::ManagesDescendants, ATK_STATE_MANAGES_DESCENDANTS},
    {platform::access::Focused, ATK_STATE_FOCUSED},
};

void addStates(AtkStateSet* set, unsigned states) {
    for (const auto& [bit, state] : stateTable)
        if (states & bit) atk_state_set_add_state(set, state);
}

AtkStateSet* nodeStates(AtkObject* object) {
    AtkStateSet* set = ATK_OBJECT_CLASS(velmora_node_parent_class)->ref_state_set(object);
    const Node node = nodeOf(object);
    if (!node) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    addStates(set, host->states(node));
    if (object->role == ATK_ROLE_LABEL || object->role == ATK_ROLE_LINK || object->role == ATK_ROLE_LIST_ITEM)
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
    return set;
}

void nodeFinalize(GObject* object) {
    g_free(self(object)->name);
    g_free(self(object)->description);
    G_OBJECT_CLASS(velmora_node_parent_class)->finalize(object);
}

void velmora_node_class_init(VelmoraNodeClass* klass) {
    auto* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = nodeName;
    atk->get_description = nodeDescription;
    atk->get_parent = nodeParent;
    atk->get_n_children = nodeChildCount;
    atk->ref_child = nodeChild;
    atk->get_index_in_parent = nodeIndex;
    atk->ref_state_set = nodeStates;
    G_OBJECT_CLASS(klass)->finalize = nodeFinalize;
}
void velmora_node_init(VelmoraNode*) {}
void velmora_window_class_init(VelmoraWindowClass*) {}
void velmora_window_init(VelmoraWindow*) {}
void velmora_active_class_init(VelmoraActiveClass*) {}
void velmora_active_init(VelmoraActive*) {}
void velmora_list_class_init(VelmoraListClass*) {}
void velmora_list_init(VelmoraList*) {}
void velmora_gauge_class_init(VelmoraGaugeClass*) {}
void velmora_gauge_init(VelmoraGauge*) {}
void velmora_image_class_init(VelmoraImageClass*) {}
void velmora_image_init(VelmoraImage*) {}

// ---- The root: the application, whose children are the shown windows ------------------------

const gchar* rootName(AtkObject*) {
    static std::string name;
    name = host->applicationName();
    return name.c_str();
}

gint rootChildCount(AtkObject*) { return static_cast<gint>(host->windows().size()); }

AtkObject* rootChild(AtkObject*, gint index) {
    const auto windows = host->windows();
    if (index < 0 || index >= static_cast<gint>(windows.size())) return nullptr;
    return ATK_OBJECT(g_object_ref(objectOf(windows[std::size_t(index)])));
}

void velmora_root_class_init(VelmoraRootClass* klass) {
    auto* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = rootName;
    atk->get_n_children = rootChildCount;
    atk->ref_child = rootChild;
}
void velmora_root_init(VelmoraRoot* r) { ATK_OBJECT(r)->role = ATK_ROLE_APPLICATION; }

// ---- AtkComponent ----------------------------------------------------------------------

void componentExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
    *x = *y = *width = *height = 0;
    const Node node = nodeOf(component);
    if (!node) return;
    AtkObject* object = ATK_OBJECT(component);
    const bool window = object->role == ATK_ROLE_FRAME || object->role == ATK_ROLE_DIALOG;
    const Extents e = window ? host->frameExtents(node) : host->extents(node);
    *x = e.x;
    *y = e.y;
    *width = e.width;
    *height = e.height;
    if (coords == ATK_XY_SCREEN) return;
    // Relative to the window it is in.
    Node top = node;
    for (Node up = host->parent(top); up; up = host->parent(up)) top = up;
    const Extents frame = host->frameExtents(top);
    *x -= frame.x;
    *y -= frame.y;
}

gboolean componentFocus(AtkComponent* component) {
    const Node node = nodeOf(component);
    return node && host->grabFocus(node);
}

AtkLayer componentLayer(AtkComponent* component) {
    const AtkRole role = ATK_OBJECT(component)->role;
    return role == ATK_ROLE_FRAME || role == ATK_ROLE_DIALOG ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void componentInit(AtkComponentIface* iface) {
    iface->get_extents = componentExtents;
    iface->grab_focus = componentFocus;
    iface->get_layer = componentLayer;
}

// ---- AtkAction: one action, what a click does --------------------------------------------

gint actionCount(AtkAction* action) {
    const Node node = nodeOf(action);
    return node && host->hasAction(node) ? 1 : 0;
}

gboolean actionDo(AtkAction* action, gint index) {
    const Node node = nodeOf(action);
    return index == 0 && node && host->doAction(node);
}

const gchar* actionName(AtkAction* action, gint index) { return index == 0 && actionCount(action) ? "click" : nullptr; }

const gchar* actionDescription(AtkAction* action, gint index) {
    return index == 0 && actionCount(action) ? "Clicks it" : nullptr;
}

void actionInit(AtkActionIface* iface) {
    iface->get_n_actions = actionCount;
    iface->do_action = actionDo;
    iface->get_name = actionName;
    iface->get_localized_name = actionName;
    iface->get_description = actionDescription;
}

// ---- AtkSelection: the list's one selected line ----------------------------------------------

AtkObject* selectionRef(AtkSelection* selection, gint index) {
    const Node node = nodeOf(selection);
    const int selected = node ? host->selectedChild(node) : -1;
    if (index != 0 || selected < 0) return nullptr;
    return ATK_OBJECT(g_object_ref(objectOf(host->child(node, selected))));
}

gint selectionCount(AtkSelection* selection) {
    const Node node = nodeOf(selection);
    return node && host->selectedChild(node) >= 0 ? 1 : 0;
}

gboolean selectionIs(AtkSelection* selection, gint index) {
    const Node node = nodeOf(selection);
    return node && index >= 0 && host->selectedChild(node) == index;
}

gboolean selectionAdd(AtkSelection* selection, gint index) {
    const Node node = nodeOf(selection);
    if (!node || index < 0 || index >= host->childCount(node)) return FALSE;
    return host->doAction(host->child(node, index));
}

void selectionInit(AtkSelectionIface* iface) {
    iface->ref_selection = selectionRef;
    iface->get_selection_count = selectionCount;
    iface->is_child_selected = selectionIs;
    iface->add_selection = selectionAdd;
}

// ---- AtkValue: the gauge, 0 to 100 ---------------------------------------------------------

double currentValue(gpointer object) {
    const Node node = nodeOf(object);
    return node ? host->value(node) : 0.0;
}

void valueCurrent(AtkValue* value, GValue* out) {
    g_value_init(out, G_TYPE_DOUBLE);
    g_value_set_double(out, currentValue(value));
}
void valueMinimum(AtkValue*, GValue* out) {
    g_value_init(out, G_TYPE_DOUBLE);
    g_value_set_double(out, 0.0);
}
void valueMaximum(AtkValue*, GValue* out) {
    g_value_init(out, G_TYPE_DOUBLE);
    g_value_set_double(out, 100.0);
}
void valueAndText(AtkValue* value, gdouble* current, gchar** text) {
    const double v = currentValue(value);
    if (current) *current = v;
    if (text) *text = g_strdup_printf("%d%%", static_cast<int>(v));
}
AtkRange* valueRange(AtkValue*) { return atk_range_new(0.0, 100.0, nullptr); }
gdouble valueIncrement(AtkValue*) { return 1.0; }

void valueInit(AtkValueIface* iface) {
    iface->get_current_value = valueCurrent;
    iface->get_minimum_value = valueMinimum;
    iface->get_maximum_value = valueMaximum;
    iface->get_value_and_text = valueAndText;
    iface->get_range = valueRange;
    iface->get_increment = valueIncrement;
}

// ---- AtkImage: the picture, described as the object is named --------------------------------

const gchar* imageDescription(AtkImage* image) { return nodeName(ATK_OBJECT(image)); }

void imagePosition(AtkImage* image, gint* x, gint* y, AtkCoordType coords) {
    gint w = 0, h = 0;
    componentExtents(ATK_COMPONENT(image), x, y, &w, &h, coords);
}

void imageSize(AtkImage* image, gint* width, gint* height) {
    gint x = 0, y = 0;
    componentExtents(ATK_COMPONENT(image), &x, &y, width, height, ATK_XY_SCREEN);
}

void imageInit(AtkImageIface* iface) {
    iface->get_image_description = imageDescription;
    iface->get_image_position = imagePosition;
    iface->get_image_size = imageSize;
}

// ---- AtkUtil: what a toolkit gives ATK ----------------------------------------------------

struct Hook {
    guint signal;
    gulong hook;
};
std::map<guint, Hook> hooks;
guint nextListener = 1;

// atk-bridge listens to the objects only while the registry says that some client listens to it,
// and what is told before then is lost: once it starts, the module tells it where things are.
gboolean startedListening(gpointer);

// Event types come as "toolkit:Type:signal"; ATK's own types and ours are found by name. The old
// "window:event" form is declined, so that atk-bridge listens to AtkWindow's signals instead.
guint addGlobalListener(GSignalEmissionHook listener, const gchar* eventType) {
    gchar** parts = g_strsplit(eventType, ":", 3);
    guint id = 0;
    if (parts[0] && parts[1] && parts[2]) {
        const GType type = g_type_from_name(parts[1]);
        const guint signal = type ? g_signal_lookup(parts[2], type) : 0;
        if (signal) {
            // It adds its listeners all at once: where things are is told after the last.
            if (hooks.empty()) g_idle_add(startedListening, nullptr);
            const gulong hook = g_signal_add_emission_hook(signal, 0, listener, g_strdup(eventType), g_free);
            id = nextListener++;
            hooks[id] = {signal, hook};
        }
    }
    g_strfreev(parts);
    return id;
}

void removeGlobalListener(guint id) {
    if (const auto at = hooks.find(id); at != hooks.end()) {
        g_signal_remove_emission_hook(at->second.signal, at->second.hook);
        hooks.erase(at);
    }
}

struct KeyListener {
    AtkKeySnoopFunc function;
    gpointer data;
};
std::map<guint, KeyListener> keyListeners;

guint addKeyListener(AtkKeySnoopFunc function, gpointer data) {
    const guint id = nextListener++;
    keyListeners[id] = {function, data};
    return id;
}

void removeKeyListener(guint id) { keyListeners.erase(id); }

AtkObject* utilRoot() { return root; }
const gchar* toolkitName() { return "FLTK"; }
const gchar* toolkitVersion() { return "1.3"; }

void installUtil() {
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->add_global_event_listener = addGlobalListener;
    util->remove_global_event_listener = removeGlobalListener;
    util->add_key_event_listener = addKeyListener;
    util->remove_key_event_listener = removeKeyListener;
    util->get_root = utilRoot;
    util->get_toolkit_name = toolkitName;
    util->get_toolkit_version = toolkitVersion;
}

// ---- The module ----------------------------------------------------------------------------

class AtkModule final : public platform::access::Module {
public:
    void changed(Node node, Change what) override {
        // A screen reader hears of new names and values from objects it has not asked for yet.
        AtkObject* object = known(node);
        switch (what) {
            case Change::Name: g_object_notify(G_OBJECT(objectOf(node)), "accessible-name"); break;
            case Change::Description: g_object_notify(G_OBJECT(objectOf(node)), "accessible-description"); break;
            case Change::States: statesChanged(object); break;
            case Change::Value: g_object_notify(G_OBJECT(objectOf(node)), "accessible-value"); break;
            case Change::Selection: selectionChanged(node, object); break;
            case Change::Children: childrenChanged(node, object); break;
        }
    }

    // Where things are, for listeners that have just come: the active window and the focus.
    void tellWhereThingsAre() {
        for (const Node& window : host->windows())
            if (host->states(window) & platform::access::Active) g_signal_emit_by_name(objectOf(window), "activate");
        if (!focus_) return;
        atk_object_notify_state_change(focus_, ATK_STATE_FOCUSED, TRUE);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        atk_focus_tracker_notify(focus_);
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    void focused(Node node) override {
        AtkObject* now = node ? objectChanging(node, platform::access::Focused) : nullptr;
        if (now == focus_) return;
        if (focus_) statesChanged(focus_);
        if (focus_) g_object_unref(focus_);
        focus_ = now ? ATK_OBJECT(g_object_ref(now)) : nullptr;
        if (!now) return;
        statesChanged(now);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        atk_focus_tracker_notify(now);  // the older "focus:" event
        G_GNUC_END_IGNORE_DEPRECATIONS
    }

    void windowShown(Node window) override {
        AtkObject* object = objectOf(window);
        const auto windows = host->windows();
        gint index = 0;
        while (index < gint(windows.size()) && !(windows[std::size_t(index)] == window)) ++index;
        g_signal_emit_by_name(root, "children-changed::add", index, object);
        g_signal_emit_by_name(object, "create");
        statesChanged(object);
    }

    void windowHidden(Node window) override {
        AtkObject* object = known(window);
        if (!object) return;
        statesChanged(object);
        g_signal_emit_by_name(object, "destroy");
        g_signal_emit_by_name(root, "children-changed::remove", -1, object);
    }

    void activated(Node window, bool active) override {
        AtkObject* object = objectOf(window);
        statesChanged(object);
        g_signal_emit_by_name(object, active ? "activate" : "deactivate");
    }

    void gone(const void* control) override {
        for (auto at = objects.lower_bound(Node{control, -1}); at != objects.end() && at->first.control == control;) {
            AtkObject* object = at->second;
            at = objects.erase(at);
            retire(object);
            g_object_unref(object);
        }
    }

    void pump() override {
        GMainContext* context = g_main_context_default();
        if (pumping_ || !g_main_context_acquire(context)) return;
        pumping_ = true;
        if (prepared_) {
            // What the last wait found: asked again without waiting.
            if (!fds_.empty()) poll(reinterpret_cast<pollfd*>(fds_.data()), fds_.size(), 0);
            if (g_main_context_check(context, priority_, fds_.data(), gint(fds_.size())))
                g_main_context_dispatch(context);
        }
        const bool ready = g_main_context_prepare(context, &priority_);
        gint timeout = -1;
        fds_.resize(8);
        for (;;) {
            const gint n = g_main_context_query(context, priority_, &timeout, fds_.data(), gint(fds_.size()));
            const bool fits = n <= gint(fds_.size());
            fds_.resize(std::size_t(n));
            if (fits) break;
        }
        prepared_ = true;
        std::vector<platform::access::Watch> watches;
        for (const GPollFD& fd : fds_) watches.push_back({fd.fd, static_cast<short>(fd.events)});
        host->watch(watches, ready ? 0 : timeout);
        g_main_context_release(context);
        pumping_ = false;
    }

    bool key(bool press, unsigned keysym, unsigned modifiers, const std::string& text, unsigned keycode,
             unsigned time) override {
        if (keyListeners.empty()) return false;
        AtkKeyEventStruct event{};
        event.type = press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
        event.state = modifiers;
        event.keyval = keysym;
        event.length = gint(text.size());
        event.string = const_cast<gchar*>(text.c_str());
        event.keycode = guint16(keycode);
        event.timestamp = time;
        bool consumed = false;
        for (const auto& [id, listener] : std::map<guint, KeyListener>(keyListeners))
            consumed = listener.function(&event, listener.data) || consumed;
        return consumed;
    }

private:
    // Tells the bus each state that changed since it was last told.
    void statesChanged(AtkObject* object) {
        if (!object) return;
        auto* n = self(object);
        const Node node = nodeOf(object);
        if (!node) return;
        const unsigned now = host->states(node), before = n->states;
        n->states = now;
        for (const auto& [bit, state] : stateTable)
            if ((now ^ before) & bit) atk_object_notify_state_change(object, state, (now & bit) != 0);
    }

    // An object taken out of the map, its node gone: whoever still holds it hears that it is defunct.
    void retire(AtkObject* object) {
        if (object == focus_) {
            g_object_unref(focus_);
            focus_ = nullptr;
        }
        self(object)->defunct = true;
        atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    }

    void selectionChanged(Node list, AtkObject* object) {
        // The lines that were selected and are now, then the list, then where the focus went.
        for (auto at = objects.lower_bound(Node{list.control, 0}); at != objects.end() && at->first.control == list.control; ++at)
            statesChanged(at->second);
        const int selected = host->selectedChild(list);
        using namespace platform::access;
        AtkObject* line = selected >= 0 ? objectChanging(host->child(list, selected), Selected | Focused) : nullptr;
        if (line) statesChanged(line);
        if (object || line) {
            AtkObject* listObject = objectOf(list);
            g_signal_emit_by_name(listObject, "selection-changed");
            if (line && (host->states(list) & Focused)) {
                g_signal_emit_by_name(listObject, "active-descendant-changed", line);
                focused(host->child(list, selected));
            }
        }
    }

    void childrenChanged(Node node, AtkObject* object) {
        // The parts shown before are gone; the new ones are made when asked for.
        std::vector<std::pair<int, AtkObject*>> old;
        for (auto at = objects.lower_bound(Node{node.control, 0}); at != objects.end() && at->first.control == node.control;) {
            old.emplace_back(at->first.part, at->second);
            at = objects.erase(at);
        }
        for (auto& [index, child] : old) {
            retire(child);
            if (object) g_signal_emit_by_name(object, "children-changed::remove", index, child);
            g_object_unref(child);
        }
        if (object) g_signal_emit_by_name(object, "visible-data-changed");
    }

    AtkObject* focus_ = nullptr;
    std::vector<GPollFD> fds_;
    gint priority_ = 0;
    bool prepared_ = false;
    bool pumping_ = false;
};

AtkModule* module = nullptr;

gboolean startedListening(gpointer) {
    if (module) module->tellWhereThingsAre();
    return G_SOURCE_REMOVE;
}

// The registry tells atk-bridge within a few round trips whether any client listens, and until then
// the first events (the gauge's first values) would be lost: the start waits for its listeners while
// the bus goes on answering. A bus quiet for this long has told all there was to tell (no client
// listens); a slow one holds the start-up no longer than the cap.
constexpr guint listenersQuietMs = 10;
constexpr gint64 listenersCapMs = 100;

}  // namespace

extern "C" __attribute__((visibility("default"))) platform::access::Module* velmora_access_start(Host* backend) {
    if (module) return module;
    host = backend;
    installUtil();
    // Signals of interfaces exist once a type that has them does: atk-bridge looks them up by name.
    for (GType type : {velmora_node_get_type(), velmora_window_get_type(), velmora_active_get_type(),
                       velmora_list_get_type(), velmora_gauge_get_type(), velmora_image_get_type()})
        g_type_class_unref(g_type_class_ref(type));
    root = ATK_OBJECT(g_object_new(velmora_root_get_type(), nullptr));
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        g_object_unref(root);
        root = nullptr;
        host = nullptr;
        return nullptr;
    }
    module = new AtkModule;
    const gint64 end = g_get_monotonic_time() + listenersCapMs * 1000;
    for (bool quiet = false; hooks.empty() && !quiet && g_get_monotonic_time() < end;) {
        const guint timer = g_timeout_add(listenersQuietMs, [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        }, &quiet);
        g_main_context_iteration(nullptr, TRUE);
        if (!quiet) g_source_remove(timer);
    }
    return module;
}
