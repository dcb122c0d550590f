# Fails unless every dynamic symbol that LIBRARY defines belongs to the public surface: the Orvo and OrvoUI
# namespaces (with their type information, virtual tables and thunks) and OrvoCreateWindow, and unless the entry
# points are among them.
#   cmake -DNM=nm -DLIBRARY=lib/libparvel.so -P CheckExports.cmake

execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${NM} cannot read ${LIBRARY}")
endif()
string(REGEX REPLACE "\n$" "" symbols "${symbols}")
string(REPLACE "\n" ";" symbols "${symbols}")
set(public "^[0-9a-f]+ [A-Za-z] ((typeinfo|typeinfo name|vtable) for |(non-)?virtual thunk to )?(Orvo|OrvoUI)::|^[0-9a-f]+ T OrvoCreateWindow$")
set(stray "")
foreach(symbol IN LISTS symbols)
    if(NOT symbol MATCHES "${public}")
        string(APPEND stray "\n  ${symbol}")
    endif()
endforeach()
if(stray)
    message(FATAL_ERROR "${LIBRARY} exports more than its public surface:${stray}")
endif()
foreach(entry "OrvoUI::Initialize()" "OrvoUI::SettingsView::InitUI(" "Orvo::ParvelCallbacks::OnOK()"
              "Orvo::CreateBoolPropertyWidget(")
    string(FIND "${symbols}" " ${entry}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${LIBRARY} does not export ${entry}")
    endif()
endforeach()
