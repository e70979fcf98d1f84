# Copies the script or style sheet IN to OUT without its comments (in a
# script, whole-line // comments only), its indentation and its blank
# lines: they are for whoever reads the source, and every byte the page
# loads counts against its size budget. A script's comments after code
# stay, and no line is joined to another, so no string or expression is
# ever touched: the one template literal that spans lines holds markup,
# whose indentation means nothing, and no line of it starts with "//"; the
# style sheets hold no "/*" inside a string.
file(READ ${IN} text)
if(OUT MATCHES "\\.css$")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
else()
  string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" text "${text}")
endif()
string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
string(REGEX REPLACE "\n\n+" "\n" text "${text}")
file(WRITE ${OUT} "${text}")
