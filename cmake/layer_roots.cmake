# Layers point one way: a target sees its own layer's headers and, through
# the targets it links, those of the layers below it; never those above.
# Includes name the layer's folder ("generator/numbers.h"), so each layer
# gets an include root of its own in the build tree holding one link, named
# after the layer, to the layer's folder. An include that points up names a
# folder that none of the target's roots holds, and fails to compile.
#
#   hostmuster_layer_root(TARGET LAYER FOLDER)
#
# A library exposes its root to whatever links it (an interface library
# only to them); an executable keeps it to itself.
function(hostmuster_layer_root target layer folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${layer} SYMBOLIC RESULT failure)
  if(failure)
    # A Windows account without the right to make links (no developer
    # mode): the target sees the folder above its layer, as every target
    # did before the roots. It still builds; the arrows go unchecked there.
    message(WARNING "${target}: no link ${root}/${layer} (${failure}); "
                    "include arrows are not checked in this build")
    get_filename_component(root ${folder} DIRECTORY)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  elseif(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Compiles each header of a layer on its own, seeing only what the layer's
# target sees. A header that no source file of its own layer includes (a
# header-only layer, a table for the views) is then checked too: reaching
# up, or leaning on an include it does not make, fails the build.
#
#   hostmuster_check_headers(TARGET LAYER FOLDER)
function(hostmuster_check_headers target layer folder)
  file(GLOB headers RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*.h)
  set(sources)
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME_WE)
    set(source ${CMAKE_BINARY_DIR}/layers/checks/${layer}/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${layer}/${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  add_library(${target}_headers OBJECT ${sources})
  target_link_libraries(${target}_headers PRIVATE ${target} hostmuster_flags)
endfunction()
