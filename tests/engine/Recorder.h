/*
 * Each overridden callback hands its own name to Note, which appends "label.name" to a vector
 * owned by the test, so one list shows the order across several components. The raw pointer must
 * stay valid through teardown, because OnDisable and OnDestroy write as well.
 */
#pragma once
// A component that writes every callback it receives into a shared journal.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace testing_support {

class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal_->push_back(label_ + "." + what); }

 private:
  std::vector<std::string>* journal_;
  std::string label_;
};

}  // namespace testing_support
