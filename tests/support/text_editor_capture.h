#pragma once
// Records every file opened in the text editor while it lives instead of
// showing the editor, for tests of the callers.
#include <string>
#include <vector>

#include "dialogs/text_editor_state.h"

namespace pelo::test {

class TextEditorCapture {
 public:
  TextEditorCapture() : previous_(TextEditorPresenter) {
    current() = this;
    TextEditorPresenter = [](TextEditorRequest& r) {
      current()->files.push_back(r.fileName ? r.fileName : "");
      current()->captions.push_back(r.caption ? r.caption : "");
      return false;
    };
  }
  ~TextEditorCapture() {
    TextEditorPresenter = previous_;
    current() = nullptr;
  }
  TextEditorCapture(const TextEditorCapture&) = delete;
  TextEditorCapture& operator=(const TextEditorCapture&) = delete;

  std::vector<std::string> files;
  std::vector<std::string> captions;

 private:
  static TextEditorCapture*& current() {
    static TextEditorCapture* c = nullptr;
    return c;
  }
  bool (*previous_)(TextEditorRequest&);
};

}  // namespace pelo::test
