// A list as a reader sees it: plain text, Markdown for a forum post, or a
// standalone HTML page. Each starts with the same header (army, target,
// options, the owned and kept counts when the press had any, seed,
// program) and carries no date, so one seed gives the same bytes every
// time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lists/list_file.h"

namespace hostmuster::lists {

// The options checked for a press, each as the window's caption and
// factor name it ("Magic", "Try for Orb", "Use Max Double"), in the
// header's order.
std::vector<std::string> OptionWords(const window::Inputs& inputs);

// The header lines, then the three result columns side by side (counts
// right-aligned, names, points right-aligned) ending with the total.
std::string RenderText(const ListFile& list);

// A heading, the header as a two-column table, then the list as a table;
// every text escaped so that no character is read as Markdown or HTML.
std::string RenderMarkdown(const ListFile& list);

// A whole printable page with its own style sheet; every text escaped.
// The same as HtmlPageStart(title) + HtmlListSection(list) + HtmlPageEnd().
std::string RenderHtml(const ListFile& list);

// The pieces of a page that holds several lists, each on its own printed
// page: the head with its style sheet and `title` (escaped here), one
// section per list, and the end.
std::string HtmlPageStart(std::string_view title);
std::string HtmlListSection(const ListFile& list);
std::string HtmlPageEnd();

}  // namespace hostmuster::lists
