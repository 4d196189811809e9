// The list of engine-managed text fields and the look-up by system field.

#include "KSysiPhoneTextField.h"

// Every field sits in this one list from construction to destruction, so a platform handle can be
// traced back to its field by walking the links.
KList<KSysiPhoneTextField> KSysiPhoneTextField::g_lTextFields;

// A negative nMaxChars is stored as 0, no limit: -5 becomes 0.
KSysiPhoneTextField::KSysiPhoneTextField(void *lpSysField, float fX1, float fY1, float fX2, float fY2,
                                         float fFontSize, int32_t nMaxChars, KSysiPhoneTextFieldValidator lpValidator)
    : _lpSysField(lpSysField), _fX1(fX1), _fY1(fY1), _fX2(fX2), _fY2(fY2), _fFontSize(fFontSize),
      _nMaxChars(nMaxChars < 0 ? 0 : nMaxChars), _lpValidator(lpValidator) {
    g_lTextFields.addToTail(this);
}

KSysiPhoneTextField::~KSysiPhoneTextField() {
    // Otherwise a later look-up would follow a link into a destroyed field.
    g_lTextFields.remove(this);
}

KSysiPhoneTextField *KSysiPhoneTextField::getInstanceFromUITextField(void *lpSysField) {
    for (KSysiPhoneTextField *lpField = g_lTextFields._lpHead; lpField;
         lpField = static_cast<KSysiPhoneTextField *>(lpField->_lpNext)) {
        if (lpField->_lpSysField == lpSysField)
            return lpField;
    }
    return nullptr;
}

void KSysiPhoneTextField::updateAll() {}
