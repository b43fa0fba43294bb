# One static library per layer of the product. A layer's headers are reachable only through
# the layer's own include root in the build tree, which holds nothing but a link to the layer's
# folder; so a source can include exactly the headers of the layers its target links.
#
#     sortie_layer(sortie_physics engine/physics USES sortie_core sortie_scene)
#
# Types and modules register through each layer's registrar, called explicitly, so a library is
# linked as any other: only what is used comes in.

function(sortie_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(SORTIE_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()

function(sortie_use target)
  foreach(used ${ARGN})
    target_link_libraries(${target} PUBLIC ${used})
  endforeach()
endfunction()

function(sortie_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "USES")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    # A library needs one source even while its folder is still empty.
    set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${target}_anchor.cpp)
    file(WRITE ${anchor} "")
    set(sources ${anchor})
  endif()
  add_library(${target} STATIC ${sources})
  sortie_include_root(${target} ${folder})
  target_include_directories(${target} PUBLIC ${SORTIE_INCLUDE_ROOT})
  sortie_use(${target} ${ARG_USES})
  set_property(GLOBAL APPEND PROPERTY SORTIE_LAYERS ${target})
endfunction()
