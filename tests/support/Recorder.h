#pragma once
// A component that writes each callback it gets as "<label>.<callback>" into a shared journal,
// so tests can compare whole orders of events.

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public platform::Behaviour<Recorder> {
 public:
  Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
  const std::string& label() const { return label_; }
  // Runs inside the named callback ("onCreate", "onStart", "onUpdate", ...), after it is recorded.
  std::function<void(Recorder&, const std::string&)> hook;
  bool recordUpdates = true;

 protected:
  void onCreate() override { record("onCreate"); }
  void onEnable() override { record("onEnable"); }
  void onStart() override { record("onStart"); }
  void onUpdate() override {
    if (recordUpdates) record("onUpdate");
    else if (hook) hook(*this, "onUpdate");
  }
  void onLateUpdate() override {
    if (recordUpdates) record("onLateUpdate");
  }
  void onDisable() override { record("onDisable"); }
  void onDestroy() override { record("onDestroy"); }
  void onApplicationPause(bool paused) override { record(paused ? "paused" : "resumed"); }
  void onApplicationFocus(bool focused) override { record(focused ? "focused" : "unfocused"); }

 private:
  void record(const std::string& what) {
    journal_->push_back(label_ + "." + what);
    if (hook) hook(*this, what);
  }
  Journal* journal_;
  std::string label_;
};

}  // namespace testing_support
