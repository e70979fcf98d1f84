# CLI11, nlohmann-json and fast_float are header-only. Debian's package files for them
# put /usr/include on the compile line, which would hand a cross compiler
# (MinGW, emscripten) the build machine's C library headers, and a cross
# toolchain searches only its own sysroot for package files anyway. A cross
# build therefore names each include folder itself (HOSTMUSTER_CLI11_HEADERS,
# the folder that holds CLI.hpp; HOSTMUSTER_JSON_HEADERS, the one that holds
# json.hpp); each is linked into a folder of its own, which is all the
# compiler sees. Each library is looked for only when a target needs it.
set(HOSTMUSTER_CLI11_HEADERS "" CACHE PATH
    "CLI11's include folder (CLI/), instead of its CMake package")
set(HOSTMUSTER_JSON_HEADERS "" CACHE PATH
    "nlohmann-json's include folder (nlohmann/), instead of its CMake package")
set(HOSTMUSTER_FAST_FLOAT_HEADERS "" CACHE PATH
    "fast_float's include folder (fast_float/), instead of its CMake package")

function(hostmuster_header_only target headers folder_name)
  if(NOT EXISTS ${headers})
    message(FATAL_ERROR "${target}: no include folder ${headers}")
  endif()
  set(root ${CMAKE_BINARY_DIR}/header-only/${folder_name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${headers} ${root}/${folder_name} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE ${root})
endfunction()

# nlohmann-json: list files and statistics, in every build.
if(HOSTMUSTER_JSON_HEADERS)
  hostmuster_header_only(nlohmann_json::nlohmann_json "${HOSTMUSTER_JSON_HEADERS}" nlohmann)
else()
  find_package(nlohmann_json REQUIRED)
endif()

# fast_float: the number reader, in every build.
if(HOSTMUSTER_FAST_FLOAT_HEADERS)
  hostmuster_header_only(FastFloat::fast_float "${HOSTMUSTER_FAST_FLOAT_HEADERS}" fast_float)
else()
  find_package(FastFloat REQUIRED)
endif()

# CLI11: hostmuster-cli only.
if(HOSTMUSTER_CLI)
  if(HOSTMUSTER_CLI11_HEADERS)
    hostmuster_header_only(CLI11::CLI11 "${HOSTMUSTER_CLI11_HEADERS}" CLI)
  else()
    find_package(CLI11 REQUIRED)
  endif()
endif()
