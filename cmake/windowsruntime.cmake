# What the Windows build brings beside each of its programs, since a Windows
# that is not Japanese has neither: the IPA fonts and Qt's own words in
# Japanese, both from the Debian packages of this machine (the translation of
# the same Qt version the program is built against).
find_file(TAVIMORA_IPA_PGOTHIC ipagp.ttf PATHS /usr/share/fonts/opentype/ipafont-gothic NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
find_file(TAVIMORA_IPA_GOTHIC ipag.ttf PATHS /usr/share/fonts/opentype/ipafont-gothic NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
find_file(TAVIMORA_QT_JAPANESE qtbase_ja.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
set(TAVIMORA_BESIDE_FONTS ${TAVIMORA_IPA_PGOTHIC} ${TAVIMORA_IPA_GOTHIC})

# The fonts and the translation in the folder `dir` of the build.
function(tavimora_beside_programs dir)
  file(COPY ${TAVIMORA_BESIDE_FONTS} DESTINATION ${dir}/fonts)
  file(COPY ${TAVIMORA_QT_JAPANESE} DESTINATION ${dir}/translations)
endfunction()
