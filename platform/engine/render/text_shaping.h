#pragma once
// Arabic-script texts (Arabic, Persian) for a drawing API that knows neither
// joining nor right-to-left: letters take their joined shapes (presentation
// forms, lam-alef ligatures), and a line is put in visual order. Other texts
// pass through unchanged.
#include <string>

namespace bb::TextShaping {

// Joined letter shapes, still in reading order (wrap after this: widths are the drawn ones).
std::string JoinArabic(const std::string& utf8);
// One drawn line in left-to-right visual order. A line whose first strong
// letter is Arabic-script runs right to left (Latin words and numbers in it keep
// their own order); otherwise only the Arabic-script runs inside it are turned.
std::string VisualLine(const std::string& utf8);
// True when the text holds Arabic-script letters (nothing to do otherwise).
bool HasArabic(const std::string& utf8);

}  // namespace bb::TextShaping
