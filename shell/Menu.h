// A menu is one table of choices: the items it draws, the keys SelectKey accepts and the
// action each key runs all come from it, so a choice can never be drawn and not taken, or
// taken and not drawn (unless its label is left empty on purpose, for a key such as an arrow).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Error.h"
#include "shell/Prompts.h"

namespace skyplot {

struct ProgramState;

template <typename Result, typename Context = ProgramState>
struct MenuChoice {
  char key;                // the SelectionChar that picks it
  std::string_view label;  // the drawn item; "" for a key that is accepted but not drawn
  Result (*action)(Context&);
};

// A menu table is any range of MenuChoice: a constexpr std::array usually.

// The valid-key text for SelectKey, in table order.
template <typename Choices>
std::string MenuKeys(const Choices& choices) {
  std::string keys;
  for (const auto& choice : choices) keys += choice.key;
  return keys;
}

// The drawn items, in table order.
template <typename Choices>
std::vector<std::string_view> MenuLabels(const Choices& choices) {
  std::vector<std::string_view> labels;
  for (const auto& choice : choices)
    if (!choice.label.empty()) labels.push_back(choice.label);
  return labels;
}

// Runs the action of `key`. A key the table does not hold is error 5: SelectKey only
// returns keys of MenuKeys, so it means a caller mixed up two tables.
template <typename Choices, typename Context>
auto Choose(const Choices& choices, char key, Context& context) {
  for (const auto& choice : choices)
    if (choice.key == key) return choice.action(context);
  Fail(ErrorCode::IllegalFunctionCall, std::string("menu key '") + key + "' is in no choice");
}

// SelectKey over the table's keys, then the chosen action.
template <typename Choices, typename Context>
auto SelectAndRun(Console& console, const Choices& choices, Context& context) {
  return Choose(choices, SelectKey(console, MenuKeys(choices)), context);
}

// The usual menu page (DrawMenuPage) with the table's items.
template <typename Choices>
void DrawMenuItems(ProgramState& state, std::string_view title, const Choices& choices,
                   int itemColumn = kMenuItemColumn) {
  const std::vector<std::string_view> labels = MenuLabels(choices);
  DrawMenuPage(state, title, std::span<const std::string_view>(labels), itemColumn);
}

}  // namespace skyplot
