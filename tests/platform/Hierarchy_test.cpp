/*
 * Checks the object tree: sibling order and reparenting, lookup by tag, name and path, copying
 * with instantiate, and component search in children. Each test starts with a fresh engine from
 * the fixture. A small component with values and references shows what a copy takes over and where
 * its references lead, and a journal records the lifecycle calls of copies.
 */
#include <gtest/gtest.h>

#include "support/Harness.h"
#include "support/Recorder.h"

using platform::GameObject;
using platform::Ref;
using testing_support::Harness;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// A component with configuration and references, as scene content sets them.
class Linked : public platform::Behaviour<Linked> {
 public:
  int speed = 0;
  std::string label;
  Ref<GameObject> target;
  Ref<Linked> peer;
  std::vector<Ref<GameObject>> list;
  // Tells live objects from inert ones: it stays 0 on a template and becomes 1 on its copy.
  int createdCalls = 0;

 protected:
  void onCreate() override { ++createdCalls; }
};

class Hierarchy : public ::testing::Test {
 protected:
  // Declared before the harness and so destroyed after it, since components living in the engine
  // are handed this journal.
  Journal journal;
  Harness h;
  platform::Engine& engine = *h.engine;
};

TEST_F(Hierarchy, ChildrenKeepOrderAndSiblingIndexMoves) {
  auto& p = engine.createObject("P");
  auto& a = engine.createObject("A", &p);
  auto& b = engine.createObject("B", &p);
  auto& c = engine.createObject("C", &p);
  EXPECT_EQ(p.child(0), &a);
  EXPECT_EQ(p.child(3), nullptr);
  // Moving a child shifts the others and keeps their order: A, B, C becomes C, A, B.
  c.setSiblingIndex(0);
  EXPECT_EQ(p.children(), (std::vector<GameObject*>{&c, &a, &b}));
  c.setAsLastSibling();
  EXPECT_EQ(c.siblingIndex(), 2u);
  a.setSiblingIndex(99);  // clamped
  EXPECT_EQ(p.children(), (std::vector<GameObject*>{&b, &c, &a}));
  // Without a parent the object becomes a root, placed after the existing ones.
  b.setParent(nullptr);
  EXPECT_EQ(p.childCount(), 2u);
  EXPECT_EQ(engine.roots().back(), &b);
  // An object cannot move below itself.
  p.setParent(&c);
  EXPECT_EQ(p.parent(), nullptr);
  // The refused move is reported once, and none of the valid moves before it logs anything.
  EXPECT_EQ(h.log.captured().size(), 1u);
}

TEST_F(Hierarchy, FindingByTagNameAndPath) {
  auto& canvas = engine.createObject("HUDCanvas");
  auto& settings = engine.createObject("Settings", &canvas);
  auto& screen = engine.createObject("SettingsScreen", &settings);
  screen.setTag("Screen");
  // Switched off while its parents stay on, so the searches below differ only by this object's own
  // state.
  screen.setActive(false);
  auto& other = engine.createObject("Other");
  other.setTag("Screen");

  // Tag searches see active objects only, in hierarchy order.
  EXPECT_EQ(engine.findWithTag("Screen"), &other);
  EXPECT_EQ(engine.findAllWithTag("Screen"), (std::vector<GameObject*>{&other}));
  // With inactive objects included the screen wins over "Other", because its canvas was created
  // first and hierarchy order decides.
  EXPECT_EQ(engine.findWithTagIncludingInactive("Screen"), &screen);
  screen.setActive(true);
  EXPECT_EQ(engine.findWithTag("Screen"), &screen);
  EXPECT_EQ(engine.findAllWithTag("Screen"), (std::vector<GameObject*>{&screen, &other}));

  // Relative paths see inactive children too.
  screen.setActive(false);
  EXPECT_EQ(canvas.find("Settings/SettingsScreen"), &screen);
  // A leading slash starts the path at the roots. The path is right, but the engine's search,
  // unlike the one relative to an object, skips an inactive target.
  EXPECT_EQ(engine.find("/HUDCanvas/Settings/SettingsScreen"), nullptr);  // inactive
  EXPECT_EQ(engine.find("HUDCanvas/Settings"), &settings);
  // A bare name also finds objects below the roots: "Settings" is a child of the canvas.
  EXPECT_EQ(engine.find("Settings"), &settings);
  EXPECT_EQ(screen.path(), "/HUDCanvas/Settings/SettingsScreen");

  // What does not exist is simply not found.
  for (const char* missing : {"", "/", "Nope", "HUDCanvas/Nope", "HUDCanvas//Settings/Nope", "/Nope/Settings"})
    EXPECT_EQ(engine.find(missing), nullptr) << missing;
  EXPECT_EQ(canvas.find("Settings/Missing/Deeper"), nullptr);
  EXPECT_EQ(engine.findWithTag("NoSuchTag"), nullptr);
  // An empty tag matches nothing, although the canvas was never given a tag.
  EXPECT_TRUE(engine.findAllWithTag("").empty());
}

TEST_F(Hierarchy, InstantiateCopiesConfigurationAndRemapsInnerReferences) {
  auto& outside = engine.createObject("Outside");
  auto& prefab = engine.createTemplate("Card");
  auto& icon = engine.createObject("Icon", &prefab);
  icon.setTag("CardIcon");
  auto& root = prefab.addComponent<Linked>();
  auto& inner = icon.addComponent<Linked>();
  root.speed = 7;
  root.label = "gold";
  root.target = icon;        // inside: follows the copy
  root.peer = inner;         // inside: follows the copy
  // One reference of each kind, to show that list elements are remapped one by one.
  root.list = {Ref<GameObject>(icon), Ref<GameObject>(outside)};
  inner.target = outside;    // outside: stays
  // The two components now refer to each other, so whichever is copied first points to one that
  // has no copy yet. Remapping therefore needs all the copies to exist.
  inner.peer = root;

  // Templates are inert and cannot be found.
  h.step();
  EXPECT_EQ(root.createdCalls, 0);
  EXPECT_EQ(engine.findWithTagIncludingInactive("CardIcon"), nullptr);

  auto& parent = engine.createObject("Grid");
  GameObject& copy = engine.instantiate(prefab, &parent);
  auto* copyRoot = copy.getComponent<Linked>();
  auto* copyIcon = copy.child(0);
  // Stops here if the copy lacks its component or its child, since both are dereferenced below.
  ASSERT_TRUE(copyRoot && copyIcon);
  auto* copyInner = copyIcon->getComponent<Linked>();
  EXPECT_EQ(copy.parent(), &parent);
  EXPECT_EQ(copyIcon->tag(), "CardIcon");
  EXPECT_EQ(copyRoot->speed, 7);
  EXPECT_EQ(copyRoot->label, "gold");
  EXPECT_EQ(copyRoot->target.get(), copyIcon);
  EXPECT_EQ(copyRoot->peer.get(), copyInner);
  EXPECT_EQ(copyRoot->list[0].get(), copyIcon);
  EXPECT_EQ(copyRoot->list[1].get(), &outside);
  EXPECT_EQ(copyInner->target.get(), &outside);
  EXPECT_EQ(copyInner->peer.get(), copyRoot);
  // The original is untouched, the copies are live.
  EXPECT_EQ(root.target.get(), &icon);
  EXPECT_EQ(copyRoot->createdCalls, 1);
  EXPECT_EQ(copyInner->createdCalls, 1);

  // Copying a live object works the same way.
  GameObject& second = engine.instantiate(copy);
  EXPECT_EQ(second.getComponent<Linked>()->target.get(), second.child(0));
}

TEST_F(Hierarchy, InactiveTemplateRootGivesInactiveCopies) {
  auto& prefab = engine.createTemplate("Row");
  prefab.addComponent<Recorder>(journal, "row");
  // Only the root's own switch is off. The copy inherits it, so onCreate waits until the copy is
  // first activated.
  prefab.setActive(false);
  GameObject& copy = engine.instantiate(prefab);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(journal.empty());
  copy.setActive(true);
  EXPECT_EQ(journal, (Journal{"row.onCreate", "row.onEnable"}));
}

TEST_F(Hierarchy, ComponentsAreFoundInChildren) {
  auto& p = engine.createObject("P");
  auto& a = engine.createObject("A", &p);
  auto& b = engine.createObject("B", &p);
  auto& la = a.addComponent<Linked>();
  auto& lb = b.addComponent<Linked>();
  a.setActive(false);
  EXPECT_EQ(p.getComponentInChildren<Linked>(), &lb);
  // The flag includes inactive objects, and the result is then the first child in order, not the
  // first active one.
  EXPECT_EQ(p.getComponentInChildren<Linked>(true), &la);
  EXPECT_EQ(p.getComponentsInChildren<Linked>(true), (std::vector<Linked*>{&la, &lb}));
  // The plain lookup stays on the object itself and does not reach into its children.
  EXPECT_EQ(p.getComponent<Linked>(), nullptr);
}

}  // namespace
