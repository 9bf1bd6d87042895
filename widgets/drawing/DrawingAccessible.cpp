/*
 * Gives assistive tools a tree of the drawing: the view is a canvas, and its children are the
 * points followed by the edges. A view marked by serve gets a CanvasAccessible from the factory,
 * which creates an ItemAccessible for a child when it is first asked for. Both read the scene live
 * and share the child numbering of itemOf and childOf. The scene's generation tells whether an
 * item still belongs to the drawing shown, and the chosen item is kept as a property on the view.
 */
#include "DrawingAccessible.h"

#include <QAccessibleWidget>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPointer>

#include <unordered_map>

namespace {

constexpr char kServed[] = "grafokDrawingCanvas";
// Holds a QPoint whose x is the role and y the index; setChosen writes it, isChosen and focusChild
// read it.
constexpr char kChosen[] = "grafokDrawingChosen";

GraphScene *sceneOf(const QGraphicsView *view)
{
    // Null for a missing view, for a view without a scene and for a scene of another class, so
    // callers check the result.
    return view ? qobject_cast<GraphScene *>(view->scene()) : nullptr;
}

int pointChildren(const GraphScene &scene)
{
    // A pending point numbered past the counted ones gets a child of its own: with 5 points and
    // point 6 pending there are 6. This moves every edge's child number up by one.
    return scene.pointCount() + (scene.pendingPoint() > scene.pointCount() ? 1 : 0);
}

// A child number's point (from 1) or edge (from 0).
std::pair<GraphScene::Role, int> itemOf(const GraphScene &scene, int child)
{
    // With 5 points and none pending, child 4 is point 5 and child 5 is edge 0.
    const int points = pointChildren(scene);
    if (child < points)
        return {GraphScene::Role::Point, child + 1};
    return {GraphScene::Role::Edge, child - points};
}

QRect onScreen(const QGraphicsView &view, const QRectF &sceneBox)
{
    if (sceneBox.isNull())
        return QRect();
    // mapFromScene answers in the viewport's coordinates, so the viewport, not the view, maps the
    // corner to the screen.
    const QRect inView = view.mapFromScene(sceneBox).boundingRect();
    return QRect(view.viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

bool isChosen(const QGraphicsView &view, GraphScene::Role role, int index)
{
    const QPoint chosen = view.property(kChosen).toPoint();
    return chosen.x() == int(role) && chosen.y() == index;
}

// One point or edge of the drawing, as long as that drawing is shown.
class ItemAccessible : public QAccessibleInterface
{
public:
    ItemAccessible(QGraphicsView *view, int child, int generation)
        : m_view(view)
        , m_child(child)
        , m_generation(generation)
    {
    }

    bool isValid() const override
    {
        // Fails once the view is gone, its scene is replaced by another kind, or the generation
        // has moved on; after that m_child may mean a different item.
        const GraphScene *scene = sceneOf(m_view);
        return scene && scene->generation() == m_generation;
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // Asks Qt for the view's interface instead of storing a pointer to the canvas, which could be
    // deleted before this item.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // The validity check must come first, as the lines below dereference the scene. Kinds of
        // text other than the name stay empty.
        if (t != QAccessible::Name || !isValid())
            return QString();
        const auto [role, index] = itemOf(*sceneOf(m_view), m_child);
        return sceneOf(m_view)->itemName(role, index);
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const auto [role, index] = itemOf(*sceneOf(m_view), m_child);
        return onScreen(*m_view, sceneOf(m_view)->itemBox(role, index));
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = state.selectable = true;
        if (!isValid()) {
            // An outdated item reports itself invalid, and returns before anything reads the
            // scene.
            state.invalid = true;
            return state;
        }
        const auto [role, index] = itemOf(*sceneOf(m_view), m_child);
        state.selected = isChosen(*m_view, role, index);
        // The items never hold the keyboard focus themselves; the chosen one counts as focused
        // while the view has it.
        state.focused = state.selected && m_view->hasFocus();
        // Both boxes are brought to screen coordinates before they are compared; an item partly in
        // view is not off screen.
        const QRect shown = rect(), view = onScreen(*m_view, m_view->mapToScene(m_view->viewport()->rect()).boundingRect());
        state.offscreen = !shown.intersects(view);
        return state;
    }

private:
    // Becomes null when the view is destroyed, which isValid relies on.
    QPointer<QGraphicsView> m_view;
    int m_child;
    int m_generation;
};

class CanvasAccessible : public QAccessibleWidget
{
public:
    explicit CanvasAccessible(QGraphicsView *view)
        : QAccessibleWidget(view, QAccessible::Canvas, QGraphicsView::tr("Rajz"))
    {
    }
    // The registered children belong to this canvas, so they go with it.
    ~CanvasAccessible() override { forget(); }

    int childCount() const override
    {
        const GraphScene *scene = sceneOf(view());
        return scene ? pointChildren(*scene) + scene->edgeCount() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        const GraphScene *scene = sceneOf(view());
        if (!scene || index < 0 || index >= childCount())
            return nullptr;
        // A new generation makes the cached children outdated, so they are deleted before one is
        // built under the same number.
        if (scene->generation() != m_generation) {
            forget();
            m_generation = scene->generation();
        }
        // Interfaces are made on demand, so a large drawing costs only the children somebody asked
        // about.
        auto found = m_children.find(index);
        if (found == m_children.end()) {
            auto *item = new ItemAccessible(const_cast<QGraphicsView *>(view()), index, m_generation);
            found = m_children.emplace(index, QAccessible::registerAccessibleInterface(item)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Looks only among children already handed out; an outdated one gives -1.
        for (const auto &[index, id] : m_children)
            if (QAccessible::accessibleInterface(id) == child && child->isValid())
                return index;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QGraphicsView *shown = view();
        const GraphScene *scene = sceneOf(shown);
        if (!scene)
            return nullptr;
        const QPoint at = shown->viewport()->mapFromGlobal(QPoint(x, y));
        // QGraphicsView lists the items topmost first, so the first one with a role is what the
        // user sees there. Items without a role are passed over.
        for (const QGraphicsItem *item : shown->items(at)) {
            const int role = item->data(GraphScene::kRoleKey).toInt();
            if (role == 0)
                continue;
            // An edge's length label has no child of its own, so it leads to its edge.
            const auto kind = role == int(GraphScene::Role::Length) ? GraphScene::Role::Edge : GraphScene::Role(role);
            return child(DrawingAccessible::childOf(*scene, kind, GraphScene::indexOf(item)));
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const GraphScene *scene = sceneOf(view());
        const QPoint chosen = view()->property(kChosen).toPoint();
        // Points count from 1, so a chosen point 0 stands for no choice.
        if (!scene || !view()->hasFocus() || (chosen.x() == int(GraphScene::Role::Point) && chosen.y() == 0))
            return nullptr;
        return child(DrawingAccessible::childOf(*scene, GraphScene::Role(chosen.x()), chosen.y()));
    }

private:
    const QGraphicsView *view() const { return static_cast<const QGraphicsView *>(widget()); }
    void forget() const
    {
        for (const auto &[index, id] : m_children)
            QAccessible::deleteAccessibleInterface(id);
        m_children.clear();
    }

    // Mutable because child() is const yet fills the cache. It keeps Qt's ids, and forget deletes
    // the interfaces through them.
    mutable std::unordered_map<int, QAccessible::Id> m_children;
    mutable int m_generation = -1;
};

QAccessibleInterface *canvasFactory(const QString &key, QObject *object)
{
    // Qt tries an object's class name and then its base classes, so views of derived classes
    // arrive here under this key too. Null leaves unmarked views to Qt's own interfaces.
    if (key != QLatin1String("QGraphicsView") || !object || !object->property(kServed).toBool())
        return nullptr;
    return new CanvasAccessible(static_cast<QGraphicsView *>(object));
}

} // namespace

namespace DrawingAccessible {

void serve(QGraphicsView &view)
{
    // The static makes the factory go in once, however many views are served.
    static const bool installed = [] {
        QAccessible::installFactory(canvasFactory);
        return true;
    }();
    (void)installed;
    // Qt keeps the first interface it makes for an object, so the mark must be set before the
    // view's interface is asked for.
    view.setProperty(kServed, true);
}

void setChosen(QGraphicsView &view, GraphScene::Role role, int index)
{
    // Only stores the choice; no accessibility event is sent from here.
    view.setProperty(kChosen, QPoint(int(role), index));
}

int childOf(const GraphScene &scene, GraphScene::Role role, int index)
{
    // The inverse of itemOf, and the two must change together: with 5 points and none pending,
    // point 5 gives 4 and edge 0 gives 5.
    return role == GraphScene::Role::Point ? index - 1 : pointChildren(scene) + index;
}

} // namespace DrawingAccessible
