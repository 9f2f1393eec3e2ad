# Configure-time check: every header of a lower layer that code of another layer or of an app
# includes (directly or through other headers) is part of that layer's interface and must
# mark its declarations with QVP_EXPORT_BEGIN / QVP_EXPORT_END, or the shared library hides
# them and programs fail to link. The check names the headers to mark.
function(qv_check_interface_headers)
  set(layers platform toolkit dialogkernel qvdlg)
  file(GLOB_RECURSE users CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
       ${CMAKE_SOURCE_DIR}/apps/*.cpp ${CMAKE_SOURCE_DIR}/apps/*.h)
  set(unmarked)
  set(seen)
  foreach(user IN LISTS users)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${user})
    set(own "")
    if(rel MATCHES "^src/([a-z]+)/")
      set(own ${CMAKE_MATCH_1})
    endif()
    # Headers reached from this file, walked through its own layer's headers too.
    set(queue ${user})
    set(visited)
    while(queue)
      list(POP_FRONT queue f)
      file(STRINGS ${f} incs REGEX "^#include \"[a-z]+/")
      foreach(line IN LISTS incs)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" inc "${line}")
        set(h ${CMAKE_SOURCE_DIR}/src/${inc})
        if(NOT EXISTS ${h} OR h IN_LIST visited)
          continue()
        endif()
        list(APPEND visited ${h})
        list(APPEND queue ${h})
        string(REGEX MATCH "^[a-z]+" layer "${inc}")
        if(layer STREQUAL own OR NOT layer IN_LIST layers OR h IN_LIST seen)
          continue()
        endif()
        # libqvdlg exports its twenty functions only: an app that shows the library's own
        # classes (qvdemo's controls page) links the static twin, so those headers stay hidden.
        if(rel MATCHES "^apps/" AND layer STREQUAL "qvdlg")
          continue()
        endif()
        list(APPEND seen ${h})
        file(STRINGS ${h} marker REGEX "^QVP_EXPORT_BEGIN")
        file(STRINGS ${h} decls REGEX "^(namespace|class|struct|[A-Za-z_].*\\()")
        if(NOT marker AND decls)
          list(APPEND unmarked "src/${inc} (included from ${rel})")
        endif()
      endforeach()
    endwhile()
  endforeach()
  if(unmarked)
    list(JOIN unmarked "\n  " text)
    message(FATAL_ERROR "These headers are used from another layer or an app, so they are part of their "
      "layer's interface: include \"qvplatform/qvp_export.h\" and wrap their declarations in "
      "QVP_EXPORT_BEGIN ... QVP_EXPORT_END (see docs/architecture.md, \"Installing and symbol "
      "visibility\"):\n  ${text}")
  endif()
endfunction()
qv_check_interface_headers()
