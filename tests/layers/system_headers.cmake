# Only the system rooms (ui/linux, ui/windows) name a system: no other source
# includes a system's header or asks which system it is built for, but the
# program's main(), which picks the system's parts. Run as
#   cmake -DSOURCES=<src folder> -P system_headers.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCES} ${SOURCES}/*.h ${SOURCES}/*.cpp)
set(found "")
foreach(source IN LISTS sources)
  if(source MATCHES "^ui/(linux|windows)/" OR source STREQUAL "app/main.cpp")
    continue()
  endif()
  file(STRINGS ${SOURCES}/${source} lines REGEX "^[ \t]*#[ \t]*(include|if|ifdef|ifndef|elif)")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*<(windows|winspool|icm|wingdi|winuser|xcb/|X11/|cups/|QDBus|QtDBus|dlfcn|unistd|sys/)"
       OR line MATCHES "#[ \t]*(if|ifdef|ifndef|elif).*(_WIN32|_WIN64|WIN32|Q_OS_|__linux__|__unix__|__APPLE__|__GLIBC__)")
      string(APPEND found "  ${source}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "A system named outside the system rooms:\n${found}")
endif()
message(STATUS "No system named outside ui/linux, ui/windows and app/main.cpp (${CMAKE_CURRENT_LIST_FILE})")
