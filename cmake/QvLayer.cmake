# Every layer is compiled once, with hidden symbols, into an object library <name>_objects,
# and linked twice from those objects:
#   <name>           the shared library hosts use; only what the public headers mark
#                    (QVP_EXPORT_BEGIN/END, QVDLG_API) is exported from it
#   <name>_internal  a static library of the same objects for tests and benchmarks, which
#                    reach the layer's classes; it links the lower layers' internal twins,
#                    so that a program holds one copy of every layer
# QV_BUILD_INCLUDE_DIRS: the include folders while building (the install adds its own).
set(QV_BUILD_INCLUDE_DIRS)
foreach(d IN LISTS QV_INCLUDE_DIRS)
  list(APPEND QV_BUILD_INCLUDE_DIRS "$<BUILD_INTERFACE:${d}>")
endforeach()

# qv_add_layer_objects(NAME SOURCES... ): the object library of layer NAME.
function(qv_add_layer_objects name)
  set(srcs ${ARGN})
  if(NOT srcs)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "// layer without sources yet\n")
    set(srcs ${stub})
  endif()
  add_library(${name}_objects OBJECT ${srcs})
  target_include_directories(${name}_objects PUBLIC ${QV_BUILD_INCLUDE_DIRS})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# qv_link_layer(NAME LIBS... PRIVATE_LIBS... DEFINITIONS...): the shared library and its static
# twin from NAME_objects. LIBS are lower layers (public dependencies), PRIVATE_LIBS system
# libraries, DEFINITIONS compile definitions that users of the layer see.
function(qv_link_layer name)
  cmake_parse_arguments(QV "" "" "LIBS;PRIVATE_LIBS;DEFINITIONS" ${ARGN})
  target_link_libraries(${name}_objects PUBLIC ${QV_LIBS} PRIVATE ${QV_PRIVATE_LIBS})
  if(QV_DEFINITIONS)
    target_compile_definitions(${name}_objects PUBLIC ${QV_DEFINITIONS})
  endif()
  set(internal_libs)
  foreach(l IN LISTS QV_LIBS)
    list(APPEND internal_libs ${l}_internal)
  endforeach()
  add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
  add_library(${name}_internal STATIC $<TARGET_OBJECTS:${name}_objects>)
  target_link_libraries(${name} PUBLIC ${QV_LIBS} PRIVATE ${QV_PRIVATE_LIBS})
  target_link_libraries(${name}_internal PUBLIC ${internal_libs} PRIVATE ${QV_PRIVATE_LIBS})
  foreach(t ${name} ${name}_internal)
    target_include_directories(${t} PUBLIC ${QV_BUILD_INCLUDE_DIRS})
    if(QV_DEFINITIONS)
      target_compile_definitions(${t} PUBLIC ${QV_DEFINITIONS})
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${QV_SOVERSION})
  # The C++ parts of the public headers (the automation driver's classes) need C++17.
  target_compile_features(${name} INTERFACE cxx_std_17)
  # cmake/exports/NAME.map names what the shared library exports: the marked interface, never
  # the weak template copies the C++ runtime's headers would export along with it.
  set(map ${CMAKE_SOURCE_DIR}/cmake/exports/${name}.map)
  if(EXISTS ${map})
    target_link_options(${name} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
endfunction()

# qv_add_layer(NAME DIRS ... LIBS ... PRIVATE_LIBS ...): a layer from every source below DIRS.
# Sources are globbed so that a new file needs no edit here.
function(qv_add_layer name)
  cmake_parse_arguments(QV "" "" "DIRS;LIBS;PRIVATE_LIBS" ${ARGN})
  set(srcs)
  foreach(d IN LISTS QV_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.c)
    list(APPEND srcs ${found})
  endforeach()
  qv_add_layer_objects(${name} ${srcs})
  qv_link_layer(${name} LIBS ${QV_LIBS} PRIVATE_LIBS ${QV_PRIVATE_LIBS})
endfunction()

# qv_add_test_suite(NAME DIR LIBS...): one GoogleTest executable from every *_test.cpp below DIR.
function(qv_add_test_suite name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/*_support.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QV_BACKEND=headless;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()
