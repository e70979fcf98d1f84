// Plain control objects: the window's state without any toolkit.
//
// Setting a value from code raises the control's event at once, nested, as
// the user's action would: a check box's Click when its value changes, an
// option button's Click when it is selected, a text box's Change when its
// text changes. Views mirror these objects and forward user actions to the
// User* methods.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generator/line_column.h"

namespace hostmuster::window {

// System colours, written as 0x80000000 plus the colour's index.
enum class SystemColour : uint32_t {
  kWindowText = 0x80000008,
  kGreyText = 0x80000011,
  kButtonText = 0x80000012,
};

using Handler = std::function<void()>;

class CheckBox {
 public:
  explicit CheckBox(int value) : value_(value) {}

  int Value() const { return value_; }
  bool Checked() const { return value_ == 1; }
  // Raises Click when the value changes.
  void SetValue(int value) {
    if (value == value_) return;
    value_ = value;
    if (Click) Click();
  }
  // A user's click toggles an enabled box.
  void UserClick() {
    if (Enabled) SetValue(value_ == 1 ? 0 : 1);
  }

  bool Enabled = true;
  SystemColour TextColour = SystemColour::kButtonText;
  Handler Click;

 private:
  int value_;
};

class OptionButton {
 public:
  bool Selected() const { return selected_; }
  // Selects this button, deselects its partner in the frame, then raises
  // Click.
  void Select() {
    if (partner_ != nullptr) partner_->selected_ = false;
    selected_ = true;
    if (Click) Click();
  }
  // Deselecting raises no event.
  void Deselect() { selected_ = false; }
  void UserClick() {
    if (Enabled) Select();
  }
  // Makes the two buttons one group, as a frame does.
  static void Group(OptionButton& a, OptionButton& b) {
    a.partner_ = &b;
    b.partner_ = &a;
  }

  bool Enabled = false;
  SystemColour TextColour = SystemColour::kGreyText;
  Handler Click;

 private:
  bool selected_ = false;
  OptionButton* partner_ = nullptr;
};

class TextBox {
 public:
  explicit TextBox(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  // Raises Change when the text changes, by typing or from code.
  void SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    if (Change) Change();
  }

  Handler Change;

 private:
  std::string text_;
};

// A list box: its lines (the result columns are filled by the listing
// through the generator's LineColumn) and its selected index.
class ListBox : public generator::LineColumn {
 public:
  int SelectedIndex() const { return selected_; }
  // Calls Change when the selection moves to another line.
  void SetSelectedIndex(int index) {
    if (index == selected_) return;
    selected_ = index;
    if (Change) Change();
  }
  Handler Change;

 private:
  int selected_ = -1;
};

class Label {
 public:
  explicit Label(std::string caption) : caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { caption_.assign(caption); }

 private:
  std::string caption_;
};

class CommandButton {
 public:
  void UserClick() {
    if (Click) Click();
  }
  Handler Click;
};

}  // namespace hostmuster::window
