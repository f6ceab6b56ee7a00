# Per-generator names: the installer is ...-win64-setup.exe, the zip ...-win64.zip.
# The zip holds one folder, which runs from wherever it is unpacked.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
else()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
