-- A question with two answers; see Dialog.Confirm.

function OnOpen(self, question)
    Text.Set(self.u_title, question.title)
    Text.Set(self.u_text, question.text, unpack(question.values or {}))
    Text.Set(self.u_yes:GO_GetFontString("Text"), question.yes or "menu.YES")
    Text.Set(self.u_no:GO_GetFontString("Text"), question.no or "menu.NO")

    UI.OnTap(self.u_no, function() Dialog.Close(self) end)
    UI.OnTap(self.u_yes, function()
        Dialog.Close(self)
        question.onYes()
    end)
end
