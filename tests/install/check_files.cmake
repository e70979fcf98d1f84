cmake_minimum_required(VERSION 3.22)
# The files that make the programs show up on a freedesktop system: the
# desktop entry, its AppStream metadata and icons, the manual pages, the
# shell completions and the package documents.

set(failures "")
macro(fail what)
  string(APPEND failures "\n  ${what}")
endmacro()

# The manual page may be compressed, depending on whether gzip was found.
function(find_man_page name out_var)
  string(REGEX MATCH "[0-9]$" section "${name}")
  foreach(candidate IN ITEMS "${name}.gz" "${name}")
    if(EXISTS "${STAGE}/${MANDIR}/man${section}/${candidate}")
      set(${out_var} "${STAGE}/${MANDIR}/man${section}/${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_var} "" PARENT_SCOPE)
endfunction()

function(read_man_page path out_var)
  if(path MATCHES "\\.gz$")
    find_program(GZIP gzip REQUIRED)
    execute_process(COMMAND "${GZIP}" -dc "${path}" OUTPUT_VARIABLE text)
  else()
    file(READ "${path}" text)
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# A PNG's width and height sit at bytes 16 to 23 of its header chunk.
function(check_png path size)
  file(READ "${path}" header LIMIT 24 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${expected}" 2 -1 hex)
  string(LENGTH "${hex}" digits)
  math(EXPR padding "8 - ${digits}")
  string(REPEAT "0" ${padding} zeros)
  set(dimension "${zeros}${hex}")
  if(NOT header MATCHES "^89504e47" OR
     NOT header MATCHES "${dimension}${dimension}$")
    set(failures "${failures}\n  ${path} is not a ${size}x${size} PNG" PARENT_SCOPE)
  endif()
endfunction()

set(expected
  ${BINDIR}/hostmuster-cli
  ${DOCDIR}/README.md
  ${DOCDIR}/copyright
  ${DATADIR}/bash-completion/completions/hostmuster-cli
  ${DATADIR}/zsh/vendor-completions/_hostmuster-cli
  ${DATADIR}/fish/vendor_completions.d/hostmuster-cli.fish)
if(GUI)
  list(APPEND expected
    ${BINDIR}/hostmuster
    ${LIBDIR}/hostmuster/modules/hostmuster-statistics.so
    ${DATADIR}/applications/org.hostmuster.Hostmuster.desktop
    ${DATADIR}/metainfo/org.hostmuster.Hostmuster.metainfo.xml
    ${DATADIR}/mime/packages/hostmuster.xml
    ${DATADIR}/icons/hicolor/scalable/apps/hostmuster.svg)
  foreach(size IN ITEMS 16 32 48)
    set(png ${DATADIR}/icons/hicolor/${size}x${size}/apps/hostmuster.png)
    list(APPEND expected ${png})
    if(EXISTS "${STAGE}/${png}")
      check_png("${STAGE}/${png}" ${size})
    endif()
  endforeach()
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${STAGE}/${file}")
    fail("missing ${file}")
  endif()
endforeach()

set(desktop "${STAGE}/${DATADIR}/applications/org.hostmuster.Hostmuster.desktop")
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(GUI AND DESKTOP_FILE_VALIDATE AND EXISTS "${desktop}")
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}"
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE result)
  # It exits 0 on hints too; only errors and warnings count.
  if(NOT result EQUAL 0 OR report MATCHES "error:|warning:")
    fail("desktop-file-validate org.hostmuster.Hostmuster.desktop:\n${report}")
  endif()
endif()

# A software centre shows the program from this file: it must pass the
# validator without a warning, launch the installed desktop entry, and
# carry the changelog's newest release.
set(metainfo "${STAGE}/${DATADIR}/metainfo/org.hostmuster.Hostmuster.metainfo.xml")
find_program(APPSTREAMCLI appstreamcli)
if(GUI AND EXISTS "${metainfo}")
  if(NOT APPSTREAMCLI)
    fail("appstreamcli is missing (scripts/setup installs it)")
  else()
    execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net --no-color "${metainfo}"
      OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE result)
    # Pedantic notes (an upper-case letter in the reverse-DNS id) are not
    # shown without --pedantic; errors, warnings and infos are.
    if(NOT result EQUAL 0 OR report MATCHES "(^|\n)[EWI]: ")
      fail("appstreamcli validate --no-net:\n${report}")
    endif()
  endif()
  file(READ "${metainfo}" metainfo_xml)
  if(NOT metainfo_xml MATCHES "<launchable type=\"desktop-id\">org\\.hostmuster\\.Hostmuster\\.desktop</launchable>")
    fail("the metainfo must launch org.hostmuster.Hostmuster.desktop")
  endif()
  foreach(provided IN ITEMS "<binary>hostmuster</binary>" "<binary>hostmuster-cli</binary>"
                            "<mediatype>application/x-hostmuster-list</mediatype>")
    string(FIND "${metainfo_xml}" "${provided}" at)
    if(at LESS 0)
      fail("the metainfo does not provide ${provided}")
    endif()
  endforeach()
  if(NOT metainfo_xml MATCHES "<release version=\"${VERSION}\" date=\"[0-9-]+\">")
    fail("the metainfo's newest release is not ${VERSION}")
  endif()
endif()

# The entry must start the installed program, find the installed icon and
# land in the games menu; the validator only hints at a missing main category.
if(GUI AND EXISTS "${desktop}")
  file(READ "${desktop}" entry)
  if(NOT entry MATCHES "\nExec=hostmuster %f\n" OR NOT entry MATCHES "\nIcon=hostmuster\n")
    fail("the desktop entry must have Exec=hostmuster %f and Icon=hostmuster")
  endif()
  # A double-click on a list file opens it in the window, and on an army
  # file adds the army: the entry names the types that the installed MIME
  # package defines for *.hostmuster.json and *.hostmuster-army.json.
  if(NOT entry MATCHES "\nMimeType=application/x-hostmuster-list;application/x-hostmuster-army;\n")
    fail("the desktop entry must declare MimeType=application/x-hostmuster-list;application/x-hostmuster-army;")
  endif()
  set(mime "${STAGE}/${DATADIR}/mime/packages/hostmuster.xml")
  if(EXISTS "${mime}")
    file(READ "${mime}" mime_xml)
    if(NOT mime_xml MATCHES "<mime-type type=\"application/x-hostmuster-list\">" OR
       NOT mime_xml MATCHES "<glob pattern=\"\\*\\.hostmuster\\.json\"")
      fail("hostmuster.xml must define application/x-hostmuster-list for *.hostmuster.json")
    endif()
    if(NOT mime_xml MATCHES "<mime-type type=\"application/x-hostmuster-army\">" OR
       NOT mime_xml MATCHES "<glob pattern=\"\\*\\.hostmuster-army\\.json\"")
      fail("hostmuster.xml must define application/x-hostmuster-army for *.hostmuster-army.json")
    endif()
    find_program(XMLLINT xmllint)
    if(XMLLINT)
      execute_process(COMMAND "${XMLLINT}" --noout "${mime}" RESULT_VARIABLE bad_xml
        ERROR_VARIABLE xml_report)
      if(NOT bad_xml EQUAL 0)
        fail("hostmuster.xml is not well-formed XML:\n${xml_report}")
      endif()
    endif()
  endif()
  # The entry's name is the AppStream id, not the program's: on X11 the
  # desktop finds the entry of a running window through its class.
  if(NOT entry MATCHES "\nStartupWMClass=hostmuster\n")
    fail("the desktop entry must name the window's class, StartupWMClass=hostmuster")
  endif()
  if(NOT entry MATCHES "\nCategories=Game;")
    fail("the desktop entry must list Game as its first category")
  endif()
endif()

# The manual page must list the options of --help, in its order, with the
# same defaults: the two are written by hand and drift apart silently.
find_man_page(hostmuster-cli.1 man_path)
if(NOT man_path)
  fail("missing ${MANDIR}/man1/hostmuster-cli.1(.gz)")
else()
  read_man_page("${man_path}" man)
  foreach(escape IN ITEMS "\\fI" "\\fR" "\\fB")
    string(REPLACE "${escape}" "" man "${man}")
  endforeach()
  string(REPLACE "\\-" "-" man "${man}")
  string(REGEX MATCHALL "\n\\.TP\n\\.B --[^\n]*" man_options "${man}")
  list(TRANSFORM man_options REPLACE "^\n\\.TP\n\\.B " "")
  string(REGEX MATCHALL "\\(default: [^)]*\\)" man_defaults "${man}")

  execute_process(COMMAND "${STAGE}/${BINDIR}/hostmuster-cli" --help
    OUTPUT_VARIABLE help)
  string(REGEX MATCHALL "\n  --[^ \n]+( [^ \n]+)?" help_options "${help}")
  list(TRANSFORM help_options REPLACE "^\n  " "")
  string(REGEX MATCHALL "\\(default: [^)]*\\)" help_defaults "${help}")

  if(NOT help_options)
    fail("hostmuster-cli --help lists no options")
  endif()
  if(NOT man_options STREQUAL help_options)
    fail("hostmuster-cli.1 options differ from --help:\n    man:  ${man_options}\n    help: ${help_options}")
  endif()
  if(NOT man_defaults STREQUAL help_defaults)
    fail("hostmuster-cli.1 defaults differ from --help:\n    man:  ${man_defaults}\n    help: ${help_defaults}")
  endif()
endif()

# The file formats have a page of their own, which the tool's page names.
find_man_page(hostmuster-list.5 list_man_path)
if(NOT list_man_path)
  fail("missing ${MANDIR}/man5/hostmuster-list.5(.gz)")
elseif(man_path AND NOT man MATCHES "\n\\.BR hostmuster-list \\(5\\)")
  fail("hostmuster-cli.1 does not refer to hostmuster-list(5)")
endif()

if(GUI)
  find_man_page(hostmuster.1 gui_man_path)
  if(NOT gui_man_path)
    fail("missing ${MANDIR}/man1/hostmuster.1(.gz)")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "installed tree ${STAGE}:${failures}")
endif()
