// Fixed-layout line templates ("##,###.#", "\   \" ...) and the plain text of a number.
// A template is parsed once; Format fills its fields with values in order, repeating the
// template when more values than fields are given, stopping early when fewer are.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace skyplot {

// How many significant digits a plain number shows (7 or 16) and its exponent letter.
enum class NumberKind { Integer, Long, Single, Double };

// One value handed to a template print or written as a plain item. A Single is held as the
// exact double widening of its float, so its stored binary value is what gets rounded.
struct PrintValue {
  std::variant<std::string, double> value;
  NumberKind kind = NumberKind::Single;

  static PrintValue Text(std::string text) { return {std::move(text), NumberKind::Single}; }
  static PrintValue Integer(int16_t v) { return {static_cast<double>(v), NumberKind::Integer}; }
  static PrintValue Long(int32_t v) { return {static_cast<double>(v), NumberKind::Long}; }
  static PrintValue Single(float v) { return {static_cast<double>(v), NumberKind::Single}; }
  static PrintValue Double(double v) { return {v, NumberKind::Double}; }
  bool IsText() const { return std::holds_alternative<std::string>(value); }
};

// One field of a template: numeric ("#", ",", "." runs) or string ("\  \").
struct TemplateField {
  bool numeric = false;
  int integerPositions = 0;  // "#" and "," before the point
  bool hasPoint = false;
  int decimals = 0;  // "#" after the point
  bool grouping = false;
  int width = 0;  // string field: backslash to backslash inclusive

  // The columns the field takes when its value fits.
  int NominalWidth() const {
    return numeric ? integerPositions + (hasPoint ? 1 + decimals : 0) : width;
  }
};

// The widest numeric field a template may hold, and the most characters any number's text in
// one takes ("%", 4 columns past the field).
constexpr int kMaxNumericFieldWidth = 24;
constexpr size_t kNumericFieldRoom = 2 * kMaxNumericFieldWidth;

class OutputTemplate {
 public:
  OutputTemplate() = default;
  // Parses the template; never throws, so templates can be built anywhere. Faults of the
  // template itself are reported when it is used.
  explicit OutputTemplate(std::string text);

  // The text one template print of `values` produces, without a line end. A template with
  // no field or a numeric field wider than 24 throws IllegalFunctionCall (5); a text for a
  // numeric field or a number for a string field throws TypeMismatch (13); a number that is
  // not finite, or a Single beyond single range, throws Overflow (6).
  std::string Format(const std::vector<PrintValue>& values) const;
  // Field `index` alone, as Format writes it: a text into a string field, a number into a
  // numeric one, with the same faults. A line made by Fill of these texts is the line
  // Format makes of their values, so a value shown elsewhere (a csv column) can be the
  // printed line's text exactly.
  std::string FieldText(size_t index, std::string_view text) const;
  std::string FieldText(size_t index, double value, NumberKind kind) const;
  // FieldText written at `out`, which has room for `room` characters, for a line built
  // field by field without a text per field; the characters written come back. A field
  // without room throws IllegalFunctionCall (5). A numeric field needs kNumericFieldRoom.
  size_t WriteField(char* out, size_t room, size_t index, std::string_view text) const;
  size_t WriteField(char* out, size_t room, size_t index, double value, NumberKind kind) const;
  // The literal text before field `index`; Fields().size() names the text after the last.
  const std::string& Literal(size_t index) const { return literals_[index]; }
  // The literal text before the first field, then each field text followed by the literal
  // text after its field, for as many texts as are given (at most one per field): Format
  // with its values already formatted.
  std::string Fill(std::initializer_list<std::string_view> fieldTexts) const;
  const std::string& Text() const { return text_; }
  const std::vector<TemplateField>& Fields() const { return fields_; }

 private:
  const TemplateField& CheckedField(size_t index, bool numeric) const;

  std::string text_;
  std::vector<TemplateField> fields_;
  // literals_[i] is the literal text before field i; the last one follows the last field.
  std::vector<std::string> literals_{std::string()};
};

// The plain text of a number: a sign position ("-" or a space), then the digits, 7
// significant for Integer and Single, 16 for Long and Double; exponent form when needed
// ("E", "D" for a Double). A Single given as a double is rounded to single precision first.
// A number that is not finite, or a Single beyond single range, throws Overflow (6).
std::string NumberText(double value, NumberKind kind);

// The width of a print zone [columns]: a comma between printed items moves to the next one.
constexpr int kPrintZoneWidth = 14;

}  // namespace skyplot
