#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/message_boxes.h"

namespace pelo::test {

// Records every message box shown while it lives and answers them from a
// queue (true for OK/Yes); boxes beyond the queue get `fallback`.
class MessageBoxCapture {
 public:
  explicit MessageBoxCapture(bool fallback = true) : fallback_(fallback) {
    previous_ = MessageBoxPresenter;
    current() = this;
    MessageBoxPresenter = [](const MessageBoxRequest& r) {
      MessageBoxCapture* self = current();
      self->boxes.push_back(r);
      if (self->answers.empty()) return self->fallback_;
      bool a = self->answers.front();
      self->answers.pop_front();
      return a;
    };
  }
  ~MessageBoxCapture() {
    MessageBoxPresenter = previous_;
    current() = nullptr;
  }
  MessageBoxCapture(const MessageBoxCapture&) = delete;
  MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& b : boxes) t.push_back(b.text);
    return t;
  }

  std::vector<MessageBoxRequest> boxes;
  std::deque<bool> answers;

 private:
  static MessageBoxCapture*& current() {
    static MessageBoxCapture* c = nullptr;
    return c;
  }
  bool fallback_;
  bool (*previous_)(const MessageBoxRequest&) = nullptr;
};

}  // namespace pelo::test
