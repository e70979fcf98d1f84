# Copies the JavaScript file IN to OUT without its whole-line // comments,
# its indentation and its blank lines: they are for whoever reads the
# source, and every byte the page loads counts against its size budget.
# Comments after code stay, and no line is joined to another, so no string
# or expression is ever touched (the scripts hold no template literal that
# spans lines).
file(READ ${IN} text)
string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" text "${text}")
string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
string(REGEX REPLACE "\n\n+" "\n" text "${text}")
file(WRITE ${OUT} "${text}")
