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

# vel_test(<name> <libraries>... [LABELS <label>]): one test program from every *.cpp of this
# folder; a label goes on every test it holds (e.g. tsan, for `make test-tsan`).
# gtest_discover_tests splits every list it is given into words, so each property value below must
# be a single word: the two variables go into two properties instead of one ENVIRONMENT list.
function(vel_test name)
  cmake_parse_arguments(T "" "" "LABELS" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT files)
    return()
  endif()
  # A headless build (-DVELMORA_BUILD_GUI=OFF) has no widget libraries: their tests are left out.
  foreach(lib IN LISTS T_UNPARSED_ARGUMENTS)
    if(NOT lib MATCHES "::" AND NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  add_executable(${name} ${files})
  target_link_libraries(${name} PRIVATE ${T_UNPARSED_ARGUMENTS} test_support GTest::gtest GTest::gmock)
  set(properties ENVIRONMENT QT_QPA_PLATFORM=offscreen ENVIRONMENT_MODIFICATION VELMORA_TEST=set:1 TIMEOUT 120)
  if(T_LABELS)
    list(APPEND properties LABELS ${T_LABELS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# vel_layer_headers(<target> <path>...): the headers a layer shows to the layers above it. Each
# path (from the source root) is a folder, whose *.h files are shown, or one header. They are
# linked into an include root of the target's own, so that a layer sees its own headers and
# those of the layers it links, and nothing else.
function(vel_layer_headers target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  set(headers)
  foreach(path IN LISTS ARGN)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${path})
      file(GLOB found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${path}/*.h)
      list(APPEND headers ${found})
    else()
      list(APPEND headers ${path})
    endif()
  endforeach()
  file(REMOVE_RECURSE ${root})
  foreach(header IN LISTS headers)
    string(REGEX REPLACE "^gridlib/include/" "" shown ${header})
    get_filename_component(folder ${root}/${shown} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${shown} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
