# The layers' include roots. Headers are named from a layer root ("files/WholeFileRead.h",
# "sorting/WorkingState.h"), so a target that exported the folder above them would show every
# folder beside its own. Each target gets instead a root in the build tree holding one symbolic
# link, named like its folder, to that folder: a file sees a folder's headers only when its
# target links that folder's target, and the build refuses an include that points the wrong way.
# A quoted include still finds the headers beside the file that includes it.

# Gives TARGET the include root build/layers/TARGET, where NAME (a folder's name, or a path like
# bench/inputs) leads to the source folder DIR.
function(stringsort_layer_root target name dir)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  cmake_path(GET name PARENT_PATH parent)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The library of the folder of platform/ that holds this CMakeLists.txt, named like the folder:
# KIND is STATIC, or INTERFACE for a folder of headers alone; PUBLIC names what its headers
# include, PRIVATE what only its sources do. The folder lists its files with target_sources.
function(stringsort_platform_layer name kind)
  cmake_parse_arguments(L "" "" "PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} ${kind})
  if(kind STREQUAL "INTERFACE")
    target_link_libraries(${name} INTERFACE ${L_PUBLIC} ${L_PRIVATE})
  else()
    target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  endif()
  stringsort_layer_root(${name} ${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
