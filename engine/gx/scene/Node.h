#pragma once
// The scene-graph node. A node owns (retains) its children and its user
// object; its parent is a plain back pointer. Timers and actions started on a
// node are paused while it is not in the running scene. Main thread only.

#include "gx/core/AffineTransform.h"
#include "gx/core/Color.h"
#include "gx/core/Ref.h"
#include "gx/core/Selectors.h"

#include <string>
#include <vector>

namespace gx {

class Action;
class Renderer;
class Scheduler;
class ActionManager;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // Geometry.
    virtual void setPosition(const Point& p);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    virtual void setAnchorPoint(const Point& p);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    // Scenes and layers are placed by their lower-left corner whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    // Appearance.
    virtual void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    // Visible and every ancestor visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& c) { m_color = c; }
    const Color3B& getColor() const { return m_color; }
    // Children multiply their opacity / colour by this node's when enabled.
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // Mirroring; only nodes that show a picture do anything with it.
    virtual void setFlipX(bool flip) { (void)flip; }
    virtual void setFlipY(bool flip) { (void)flip; }
    virtual bool isFlipX() const { return false; }
    virtual bool isFlipY() const { return false; }

    // Identity and user data.
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject; }
    // Name for tree dumps; the class name when empty.
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // Children.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    // Children in drawing order (z-order, then order of arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z);

    // Life cycle: enter runs parent first, exit runs children first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's actions and timers and those of its children.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // Timers. A node's timers run only while it is in the running scene.
    void schedule(TimerFn fn);
    void schedule(TimerFn fn, float interval);
    void schedule(TimerFn fn, float interval, unsigned repeat, float delay);
    void scheduleOnce(TimerFn fn, float delay);
    void unschedule(TimerFn fn);
    void unscheduleAllSelectors();
    bool isScheduled(TimerFn fn) const;
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses or resumes this node's timers and actions only.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Spaces.
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().invert(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // Relative to the anchor point instead of the lower-left corner.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;

    // Drawing: visit walks the tree in z order; draw emits this node's quads.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // The name when one is set, else the class name: for tree dumps and logs.
    virtual std::string describe() const;
    // The class name alone (without the engine's namespace), name or not.
    std::string className() const;

protected:
    Node();
    Scheduler* scheduler() const;
    ActionManager* actionManager() const;
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    Point m_position;
    Point m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    int m_tag = kInvalidTag;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;
    std::string m_name;

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_reorderDirty = false;
    int m_zOrder = 0;
    unsigned long m_orderOfArrival = 0;
    bool m_running = false;
};

} // namespace gx
