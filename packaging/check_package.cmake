# Run by cpack before it packages anything. A package is what players get,
# so it must hold optimised binaries without sanitizer runtimes.
if(CPACK_HOSTMUSTER_SANITIZE)
  message(FATAL_ERROR "This build directory has HOSTMUSTER_SANITIZE on; "
    "package from a Release build (cmake --preset default).")
endif()
if(CPACK_HOSTMUSTER_BUILD_TYPE AND NOT CPACK_HOSTMUSTER_BUILD_TYPE STREQUAL "Release")
  message(FATAL_ERROR "This build directory is a ${CPACK_HOSTMUSTER_BUILD_TYPE} build; "
    "package from a Release build (cmake --preset default).")
endif()
if(CPACK_BUILD_CONFIG AND NOT CPACK_BUILD_CONFIG STREQUAL "Release")
  message(FATAL_ERROR "Package the Release configuration: cpack -C Release.")
endif()
