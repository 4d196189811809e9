#pragma once
// An engine-managed system text field: the window and the shell find a field by its system
// field, ask its maximum length and validation callback when the user edits it, and lay all
// fields out again after an orientation change. Nothing in this program creates one.

#include "KList.h"
#include "KObjectBase.h"

#include <cstdint>

/** Decides whether one typed character (a Unicode code point) may go into the field. */
typedef bool (*KSysiPhoneTextFieldValidator)(uint32_t nCharacter);

class KSysiPhoneTextField : public KObjectListable {
public:
    /** Adds the field to the list of fields; lpSysField is the platform's field (not owned). */
    KSysiPhoneTextField(void *lpSysField, float fX1, float fY1, float fX2, float fY2, float fFontSize,
                        int32_t nMaxChars, KSysiPhoneTextFieldValidator lpValidator);
    ~KSysiPhoneTextField() override;
    KSysiPhoneTextField(const KSysiPhoneTextField &) = delete;
    KSysiPhoneTextField &operator=(const KSysiPhoneTextField &) = delete;

    /** The engine field of a system field, or null. Main thread. */
    static KSysiPhoneTextField *getInstanceFromUITextField(void *lpSysField);
    /** 0 means no limit. */
    int32_t getMaxChars() const { return _nMaxChars; }
    KSysiPhoneTextFieldValidator getValidationCallback() const { return _lpValidator; }
    /** Lays every field out again; the desktop has no system fields, so there is nothing to move. */
    static void updateAll();

    static KList<KSysiPhoneTextField> g_lTextFields;

private:
    void *_lpSysField;
    float _fX1, _fY1, _fX2, _fY2;
    float _fFontSize;
    int32_t _nMaxChars;
    KSysiPhoneTextFieldValidator _lpValidator;
};
