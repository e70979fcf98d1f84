// A list as a reader sees it: plain text, Markdown for a forum post, or a
// standalone HTML page. Each starts with the same header (army, target,
// options, seed, program) and carries no date, so one seed gives the same
// bytes every time.
#pragma once

#include <string>

#include "lists/list_file.h"

namespace hostmuster::lists {

// The header lines, then the three result columns side by side (counts
// right-aligned, names, points right-aligned) ending with the total.
std::string RenderText(const ListFile& list);

// A heading, the header as a two-column table, then the list as a table;
// every text escaped so that no character is read as Markdown or HTML.
std::string RenderMarkdown(const ListFile& list);

// A whole printable page with its own style sheet; every text escaped.
std::string RenderHtml(const ListFile& list);

}  // namespace hostmuster::lists
