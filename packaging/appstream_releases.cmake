# Turns the Debian changelog into AppStream <release> elements, so that a
# software centre's release notes are the changelog's entries, word for
# word, and only one of the two is ever written by hand.

# Escapes the characters XML gives a meaning to; backticks mark commands in
# the changelog and are dropped, as AppStream has no markup for them.
function(hostmuster_xml_text text out_var)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "`" "" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Appends the changelog item `item` (if any) to `items_var` as a list entry.
# A string, not a CMake list: the items hold semicolons.
function(hostmuster_append_item items_var item)
  if(item)
    hostmuster_xml_text("${item}" item)
    set(${items_var} "${${items_var}}          <li>${item}</li>\n" PARENT_SCOPE)
  endif()
endfunction()

# Sets out_var to the <release> elements of `changelog`, newest first, each
# with its version, its date (from the trailer line) and its items as a list.
function(hostmuster_appstream_releases changelog out_var)
  file(STRINGS "${changelog}" lines)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(xml "")
  set(items "")
  set(item "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
      set(version "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  \\* (.*)$")
      hostmuster_append_item(items "${item}")
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.*)$")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*, ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(day "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_3}")
      list(FIND months "${CMAKE_MATCH_2}" month)
      if(month LESS 0 OR NOT version)
        message(FATAL_ERROR "${changelog}: cannot read the entry ending in: ${line}")
      endif()
      math(EXPR month "${month} + 1")
      math(EXPR day "${day}")
      foreach(part IN ITEMS day month)
        if(${part} LESS 10)
          set(${part} "0${${part}}")
        endif()
      endforeach()
      hostmuster_append_item(items "${item}")
      string(APPEND xml
        "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
        "      <description>\n        <ul>\n${items}")
      string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
      set(version "")
      set(items "")
      set(item "")
    endif()
  endforeach()
  if(NOT xml)
    message(FATAL_ERROR "${changelog} holds no release")
  endif()
  set(${out_var} "${xml}" PARENT_SCOPE)
endfunction()
