# Copies the JavaScript file IN to OUT without its whole-line // comments:
# they are for whoever reads the source, and every byte the page loads
# counts against its size budget. Comments after code stay, so no string
# or expression is ever touched.
file(READ ${IN} text)
string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" text "${text}")
file(WRITE ${OUT} "${text}")
