# vel_sources(<target> <folder-relative-glob>...): adds every matching file of this folder.
function(vel_sources target)
  set(files)
  foreach(pattern IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND files ${found})
  endforeach()
  if(files)
    target_sources(${target} PRIVATE ${files})
  endif()
endfunction()

# vel_embed(<target> <file> <symbol>): compiles <file> into <target> as
#   extern const unsigned char <symbol>[]; extern const unsigned <symbol>_size;
# so string tables travel inside the binary that owns them. Generated at configure time (an edit
# of the file reconfigures), so that any folder can embed into any target.
function(vel_embed target file symbol)
  set(out ${CMAKE_BINARY_DIR}/embed/${symbol}_${target}.cpp)
  set(IN ${file})
  set(OUT ${out})
  set(SYMBOL ${symbol})
  include(${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  target_sources(${target} PRIVATE ${out})
endfunction()

# vel_test(<name> <libraries>... [LABELS <label>...]): one test program from every *.cpp of this
# folder; LABELS go on every test it holds (e.g. tsan, for `make test-tsan`).
function(vel_test name)
  cmake_parse_arguments(T "" "" "LABELS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT files)
    return()
  endif()
  add_executable(${name} ${files})
  target_link_libraries(${name} PRIVATE ${T_UNPARSED_ARGUMENTS} test_support GTest::gtest GTest::gmock)
  if(T_LABELS)
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_TEST=1"
                 TIMEOUT 120
                 LABELS "${T_LABELS}")
  else()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_TEST=1"
                 TIMEOUT 120)
  endif()
endfunction()
