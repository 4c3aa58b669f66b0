# One static library per layer of src/. A layer compiles with an include path that holds only
# its own folder and the folders of the layers below it, so including from a layer above is a
# build error; cmake/check_includes.cmake also refuses system headers outside the C++ standard
# library in every portable layer.
function(karomatik_layer target folder)
  set(view ${PROJECT_BINARY_DIR}/layer-include/${folder})
  file(MAKE_DIRECTORY ${view})
  set(folders ${folder})
  foreach(below IN LISTS ARGN)
    get_target_property(below_folders ${below} KAROMATIK_FOLDERS)
    list(APPEND folders ${below_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(visible IN LISTS folders)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${visible} ${view}/${visible} SYMBOLIC)
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cc)
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES KAROMATIK_FOLDERS "${folders}")
  target_include_directories(${target} PRIVATE ${view} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARGN})
  karomatik_warnings(${target})

  add_custom_target(${target}_includes
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/src/${folder}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of src/${folder}" VERBATIM)
  add_dependencies(${target} ${target}_includes)
endfunction()
